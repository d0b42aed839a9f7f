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

#include "platform/input_stream.h"
#include "tools/personal_list.h"

namespace tools {

constexpr std::size_t DictionaryBlockSize = 256 * 1024;
constexpr std::size_t DictionaryScanWindow = 64;  // bytes the line-start search takes at once

// One dictionary file as the scan reads it: lines end at CR with one LF after it belonging to
// the line end, the first Ctrl-Z ends the file, the first 80 bytes of a line are compared.
class DictionaryReader {
 public:
  bool Open(std::string_view name);
  // Back to the first line, for a new round of ascending lookups.
  void Rewind();
  // Whether the first line not below key equals it. Keys of one round come in ascending order.
  bool Has(std::string_view key);
  // The errno of the last failure, 0 while all is well.
  int Error() const { return input_.error; }
  const std::string& Name() const { return name_; }

 private:
  bool Refill(std::size_t keepFrom);
  bool LineAvailable();
  int CompareLine(std::string_view key) const;
  bool NextLineStart(std::string_view key);
  void FindLineStarts(std::string_view key);

  std::string name_;
  platform::InputStream input_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t pos_ = 0, end_ = 0;  // the current line's start; the data's end in the buffer
  std::uint64_t readOffset_ = 0;   // where the next block comes from
  bool atEnd_ = false;             // the data ends at end_
  // The search for line starts: every start before scanFrom_ and after pos_ is a bit of
  // pending_ (bit i: position pendingBase_ + i); the bytes just before scanFrom_, as bits.
  bool scanning_ = false;
  std::size_t scanFrom_ = 0;
  std::ptrdiff_t pendingBase_ = 0;
  std::uint64_t pending_ = 0;
  std::uint64_t crBefore_ = 0, lfBefore_ = 0, crTwoBefore_ = 0;
};

class DictionarySet {
 public:
  // Opens each name, or the master dictionary when there is none; false with the failing name
  // and its errno.
  bool Open(const std::vector<std::string>& names, std::string& failedName, int& error);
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
