// Reading sorted dictionary files forward, once per round.
#include "tools/dictionary_set.h"

#include <cerrno>

#include "engine/word_table.h"
#include "platform/posix/text_blocks.h"
#include "tools/dictionary_head.h"
#include "tools/dictionary_places.h"
#include "tools/messages.h"

namespace tools {
namespace {

// The first of a name's places that holds a readable file; empty when none does.
std::string FirstReadablePlace(const std::string& name) {
  for (const std::string& place : DictionaryPlaces(name))
    if (!place.empty() && platform::NotRegularFileReason(place) == 0) return place;
  return {};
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
  if (engine::TextLess(line_, key)) platform::ReadLinesBelow(file_, key, line_);
  return line_ == key;
}

void DictionaryReader::MarkKnown(const std::vector<std::string_view>& keys,
                                 std::vector<bool>& known) {
  platform::FindKeysInLines(file_, keys, known);
}

bool DictionarySet::Open(const std::vector<std::string>& names, std::string& failedName,
                         std::string& failure) {
  readers_.clear();
  std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{{}} : names;
  for (const std::string& name : wanted) {
    std::string place = FirstReadablePlace(name);
    if (place.empty() && name.empty()) {
      failedName = MissingMasterDictionary();
      failure = platform::SystemReason(ENOENT);
      return false;
    }
    auto reader = std::make_unique<DictionaryReader>();
    // A name found nowhere fails on itself, with the reason the user's own spelling gives.
    if (!reader->Open(place.empty() ? name : place)) {
      failedName = name;
      failure = FailureReason(reader->Error());
      return false;
    }
    failure = NotADictionaryFile(reader->Name());
    if (!failure.empty()) {
      failedName = name.empty() ? reader->Name() : name;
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
    if (reader->Rewind()) {
      reader->MarkKnown(keys, known);
    } else {
      failedName = reader->Name();
      error = reader->Error();
      return false;
    }
  }
  return true;
}

}  // namespace tools
