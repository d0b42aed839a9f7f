// Reading sorted dictionary files forward, once per round.
#include "engine/lexicon/dictionary_set.h"

#include <cerrno>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/line_walk.h"
#include "platform/posix/input_stream.h"

namespace lexicon {

platform::Outcome DictionaryReader::Open(std::string_view name) {
  file_.readErrorEnds = true;
  if (platform::OpenRead(file_, name)) return std::nullopt;
  // The reader takes regular files only, as it reads the file again for each round.
  int error = platform::NotRegularFileReason(name);
  return platform::FileFailure(std::string(name), error != 0 ? error : EIO);
}

platform::Outcome DictionaryReader::MarkKnown(const std::vector<std::string_view>& keys,
                                              std::vector<bool>& known) {
  if (!platform::ResetRead(file_)) return platform::Failure{file_.name, errno, {}};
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
    if (std::optional<std::string> reason = NotADictionaryFile(reader->Name()))
      return platform::Failure{name.empty() ? reader->Name() : name, 0, *reason};
    readers_.push_back(std::move(reader));
  }
  return std::nullopt;
}

platform::Outcome DictionarySet::LookUp(const std::vector<std::string_view>& keys,
                                        std::vector<bool>& known) {
  known.assign(keys.size(), false);
  for (const PersonalList& list : personal_)
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!known[i] && PersonalListHas(list, keys[i])) known[i] = true;
  for (auto& reader : readers_)
    if (platform::Outcome failure = reader->MarkKnown(keys, known)) return failure;
  if (!elides_) return std::nullopt;
  // The parts may be elided again ("QU'AUJOURD'HUI"): the same lookup takes them.
  return MarkElided(keys, known,
                    [&](const std::vector<std::string_view>& parts, std::vector<bool>& partKnown) {
                      return LookUp(parts, partKnown);
                    });
}

}  // namespace lexicon
