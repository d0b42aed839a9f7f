// Reading sorted dictionary files forward, once per round.
#include "engine/lexicon/dictionary_set.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/line_walk.h"
#include "platform/posix/input_stream.h"

namespace lexicon {

platform::Outcome DictionaryReader::Open(std::string_view name) {
  file_.readErrorEnds = true;
  atStart_ = platform::OpenRead(file_, name);
  if (atStart_) return std::nullopt;
  // The reader takes regular files only, as it reads the file again for each round.
  int error = platform::NotRegularFileReason(name);
  return platform::FileFailure(std::string(name), error != 0 ? error : EIO);
}

std::optional<std::string> DictionaryReader::NotADictionary() {
  platform::InputStream opened{file_.fd, false, true, 0};
  return NotADictionaryReason(opened);
}

platform::Outcome DictionaryReader::MarkKnown(const std::vector<std::string_view>& keys,
                                              std::vector<bool>& known) {
  if (!atStart_ && !platform::ResetRead(file_)) return platform::Failure{file_.name, errno, {}};
  atStart_ = false;
  FindKeysInLines(file_, keys, known);
  if (file_.readError != 0) return platform::Failure{file_.name, file_.readError, {}};
  return std::nullopt;
}

platform::Outcome DictionarySet::Open(const std::vector<std::string>& names) {
  readers_.clear();
  std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{{}} : names;
  for (const std::string& name : wanted) {
    platform::Result<std::string> place = FindDictionary(name);
    if (!place) return place.Error();
    auto reader = std::make_unique<DictionaryReader>();
    if (platform::Outcome failure = reader->Open(*place)) {
      failure->name = name.empty() ? *place : name;
      return failure;
    }
    if (std::optional<std::string> reason = reader->NotADictionary())
      return platform::Failure{name.empty() ? reader->Name() : name, 0, *reason};
    readers_.push_back(std::move(reader));
  }
  return std::nullopt;
}

namespace {

// Each part an elided key may be known by, and the parts of those parts ("QU'AUJOURD'HUI"):
// looked up with the keys, in the same walk, so that one walk settles every key.
std::vector<std::string_view> KeysAndTheirParts(const std::vector<std::string_view>& keys) {
  std::vector<std::string_view> parts;
  for (std::string_view key : keys) {
    for (std::optional<Elision> parted = ElisionOf(key); parted; parted = ElisionOf(parted->rest)) {
      parts.push_back(parted->head);
      parts.push_back(parted->rest);
    }
  }
  if (parts.empty()) return parts;
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  std::vector<std::string_view> all;
  all.reserve(keys.size() + parts.size());
  std::set_union(keys.begin(), keys.end(), parts.begin(), parts.end(), std::back_inserter(all));
  return all;
}

}  // namespace

platform::Outcome DictionarySet::FindWhole(const std::vector<std::string_view>& keys,
                                           std::vector<bool>& known) {
  known.assign(keys.size(), false);
  for (const PersonalList& list : personal_)
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!known[i] && PersonalListHas(list, keys[i])) known[i] = true;
  for (auto& reader : readers_)
    if (platform::Outcome failure = reader->MarkKnown(keys, known)) return failure;
  return std::nullopt;
}

platform::Outcome DictionarySet::LookUp(const std::vector<std::string_view>& keys,
                                        std::vector<bool>& known) {
  std::vector<std::string_view> all =
      elides_ ? KeysAndTheirParts(keys) : std::vector<std::string_view>{};
  if (all.empty()) return FindWhole(keys, known);
  std::vector<bool> whole;
  if (platform::Outcome failure = FindWhole(all, whole)) return failure;
  // Known whole, or by its parts as MarkElided tells, the parts' own parts in turn.
  auto isKnown = [&](auto& self, std::string_view text) -> bool {
    auto at = std::lower_bound(all.begin(), all.end(), text);
    if (whole[static_cast<std::size_t>(at - all.begin())]) return true;
    std::optional<Elision> parted = ElisionOf(text);
    return parted && self(self, parted->head) && self(self, parted->rest);
  };
  known.assign(keys.size(), false);
  // Both ascending: each key's place in all is found by walking on.
  for (std::size_t i = 0, at = 0; i < keys.size(); ++i) {
    while (at + 1 < all.size() && all[at] != keys[i]) ++at;
    known[i] = whole[at] || (ElisionOf(keys[i]) && isKnown(isKnown, keys[i]));
  }
  return std::nullopt;
}

}  // namespace lexicon
