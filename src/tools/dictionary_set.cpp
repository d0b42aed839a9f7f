// Reading sorted dictionary files forward, once per round.
#include "tools/dictionary_set.h"

#include <cerrno>

#include "check/master_dictionary.h"
#include "check/word_table.h"
#include "platform/text_blocks.h"

namespace tools {
namespace {

// The master dictionary's first place that holds a readable file, else its plain name, which
// then fails to open.
std::string MasterDictionaryPath() {
  const check::MasterDictionaryPlaces& places = check::MasterDictionary;
  for (const std::string& place :
       {std::string(check::MasterDictionaryName), places.BuildPath, places.InstalledPath}) {
    if (!place.empty() && platform::NotRegularFileReason(place) == 0) return place;
  }
  return std::string(check::MasterDictionaryName);
}

}  // namespace

bool DictionaryReader::Open(std::string_view name) {
  name_ = name;
  if (platform::OpenRead(file_, name)) return true;
  // The reader takes regular files only, as it reads the file again for each round.
  error_ = platform::NotRegularFileReason(name);
  if (error_ == 0) error_ = EIO;
  return false;
}

bool DictionaryReader::Rewind() {
  line_.Clear();
  if (platform::ResetRead(file_)) return true;
  error_ = errno;
  return false;
}

bool DictionaryReader::Has(std::string_view key) {
  if (check::TextLess(line_, key)) platform::ReadLinesBelow(file_, key, line_);
  return line_ == key;
}

bool DictionarySet::Open(const std::vector<std::string>& names, std::string& failedName,
                         int& error) {
  readers_.clear();
  std::vector<std::string> chosen = names;
  if (chosen.empty()) chosen.push_back(MasterDictionaryPath());
  for (const std::string& name : chosen) {
    auto reader = std::make_unique<DictionaryReader>();
    if (!reader->Open(name)) {
      failedName = name;
      error = reader->Error();
      return false;
    }
    readers_.push_back(std::move(reader));
  }
  return true;
}

bool DictionarySet::LookUp(const std::vector<std::string_view>& keys, std::vector<bool>& known,
                           std::string& failedName, int& error) {
  known.assign(keys.size(), false);
  for (const PersonalList& list : personal_)
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!known[i] && PersonalListHas(list, keys[i])) known[i] = true;
  for (auto& reader : readers_) {
    bool rewound = reader->Rewind();
    for (std::size_t i = 0; i < keys.size() && rewound; ++i)
      if (!known[i] && reader->Has(keys[i])) known[i] = true;
    if (!rewound) {
      failedName = reader->Name();
      error = reader->Error();
      return false;
    }
  }
  return true;
}

}  // namespace tools
