// A user's personal word list as the pipe mode keeps it: read at start-up, grown by the
// client's additions, written back whole and safely, with the lines it had kept as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct PersonalWords {
  std::string bytes;               // the file as it was read; empty for a new list
  std::vector<std::string> words;  // its words as they stand
};

// A missing file is an empty list, made on the first save.
bool LoadPersonalWords(std::string_view name, PersonalWords& list, std::string& failure);
// Its words as dictionary texts, sorted and distinct.
std::vector<std::string> PersonalTexts(const PersonalWords& list);
// The lines read, then the added words one a line, through a temporary file and a rename.
bool SavePersonalWords(std::string_view name, const PersonalWords& list,
                       const std::vector<std::string>& added, std::string& failure);

}  // namespace tools
