// The dictionaries one listing looks words up in: any number of sorted dictionary files, each
// read forward from its start once per lookup round and never held in memory, and the users'
// personal lists. A word is known when any of them has it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/personal_list.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/failure.h"

namespace lexicon {

// One dictionary file read forward as the check's scan reads it, by the same line walk; a read
// error is its failure, not the end of the program.
class DictionaryReader {
 public:
  DictionaryReader() = default;
  DictionaryReader(const DictionaryReader&) = delete;
  DictionaryReader& operator=(const DictionaryReader&) = delete;
  ~DictionaryReader() { platform::Close(file_); }
  // The failure names the file by the name given.
  platform::Outcome Open(std::string_view name);
  // Sets known[i] for each of keys, ascending, that the file has: one walk from its first line.
  platform::Outcome MarkKnown(const std::vector<std::string_view>& keys, std::vector<bool>& known);
  const std::string& Name() const { return file_.name; }
  // NotADictionaryReason for the opened file, read at its start without moving the reader.
  std::optional<std::string> NotADictionary();

 private:
  platform::TextFile file_;
  bool atStart_ = false;  // opened and not read yet: the first round needs no reopening
};

class DictionarySet {
 public:
  // Opens each name, or the master dictionary when there is none; the failure names the name.
  platform::Outcome Open(const std::vector<std::string>& names);
  void AddPersonalList(PersonalList list) { personal_.push_back(std::move(list)); }
  // Whether a word with an apostrophe is known by its parts too (dictionary_format.h's
  // ElisionOf): not under the byte rule, whose apostrophe is a letter like any other.
  void SetElides(bool elides) { elides_ = elides; }
  // known[i] becomes true for each keys[i], ascending, that a dictionary or list has; the
  // failure of a dictionary that cannot be read names the file.
  platform::Outcome LookUp(const std::vector<std::string_view>& keys, std::vector<bool>& known);

 private:
  // known[i] for keys[i] had whole by a list or a dictionary, in one walk of each dictionary.
  platform::Outcome FindWhole(const std::vector<std::string_view>& keys, std::vector<bool>& known);

  std::vector<std::unique_ptr<DictionaryReader>> readers_;
  std::vector<PersonalList> personal_;
  bool elides_ = true;
};

}  // namespace lexicon
