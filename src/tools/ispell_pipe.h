// The ispell pipe protocol that editors speak: one input line in, its response out, with the
// state a session keeps (terse mode, the personal list, the words accepted for the session).
// Reading, writing and saving are the caller's, so the whole protocol runs without a process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary_lookup.h"
#include "tools/personal_list.h"

namespace tools {

struct PipeSession {
  std::vector<SortedDictionary*> dictionaries;
  PersonalList personal;              // grown by `*` and `&`
  std::vector<std::string> accepted;  // dictionary texts accepted by `@`, sorted
  bool terse = false;                 // known words get no response line
  bool countCharacters = true;        // offsets in UTF-8 characters, else in bytes
  // Saves the personal list for `#`: empty, or the message saying why it could not.
  std::function<std::string(const PipeSession&)> savePersonal;
  std::vector<std::string> warnings;  // for standard error, taken by the caller
};

// The banner a client reads first, without its line end.
std::string PipeBanner();

// The response to one input line (its line end removed): empty after a command, else one line
// per word and an empty line.
std::string Respond(PipeSession& session, std::string_view line);

// ispell's list mode: the line's unknown words, one a line, commands being text.
std::string UnknownWords(const PipeSession& session, std::string_view line);

}  // namespace tools
