// The dictionaries one listing looks words up in: any number of sorted dictionary files, each
// read forward from its start once per lookup round and never held in memory, and the users'
// personal lists. A word is known when any of them has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.h"
#include "platform/pc/dos_files.h"
#include "platform/posix/input_stream.h"
#include "tools/personal_list.h"

namespace tools {

// One dictionary file read as the check's scan reads it, by the engine's own reader: lines end
// at CR with one LF after it belonging to the line end, the first Ctrl-Z ends the file, the
// first 80 bytes of a line are compared.
class DictionaryReader {
 public:
  // False with Error() set.
  bool Open(std::string_view name);
  // Back to the first line, for a new round of ascending lookups.
  bool Rewind();
  // Whether the first line not below key equals it. Keys of one round come in ascending order.
  bool Has(std::string_view key);
  // Sets known[i] for each of keys, ascending, that the file has: one walk from the first line.
  void MarkKnown(const std::vector<std::string_view>& keys, std::vector<bool>& known);
  int Error() const { return error_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  platform::TextFile file_;
  engine::WordText line_;
  int error_ = 0;
};

class DictionarySet {
 public:
  // Opens each name, or the master dictionary when there is none; false with the failing name
  // and why it failed.
  bool Open(const std::vector<std::string>& names, std::string& failedName, std::string& failure);
  void AddPersonalList(PersonalList list) { personal_.push_back(std::move(list)); }
  // known[i] becomes true for each keys[i], ascending, that a dictionary or list has. False
  // when a dictionary cannot be read, with its name and errno.
  bool LookUp(const std::vector<std::string_view>& keys, std::vector<bool>& known,
              std::string& failedName, int& error);

 private:
  std::vector<std::unique_ptr<DictionaryReader>> readers_;
  std::vector<PersonalList> personal_;
};

}  // namespace tools
