// Finding dictionaries by path or by name.
#include "engine/lexicon/dictionary_places.h"

#include <string_view>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/master_dictionary.h"

namespace lexicon {
namespace {

constexpr std::string_view DictionarySuffix = ".DAT";

std::string Beside(const std::string& path, const std::string& name) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// The failure is the first place's: the name as the user wrote it. A file found that is no
// dictionary ends the search, as it shadows the places after it for the lister; the failure
// names it then.
platform::Outcome OpenFirst(SortedDictionary& dictionary, const std::vector<std::string>& places) {
  platform::Outcome first;
  for (const std::string& place : places) {
    if (place.empty()) continue;
    platform::Outcome failure = OpenSortedDictionary(dictionary, place);
    if (!failure) {
      std::optional<std::string> notADictionary = NotADictionaryReason(dictionary.file);
      if (!notADictionary) return std::nullopt;
      CloseSortedDictionary(dictionary);
      return platform::Failure{place, 0, *notADictionary};
    }
    if (!first) first = std::move(failure);
  }
  if (!first) first = platform::Failure{};
  first->name.clear();  // the caller names what failed
  return first;
}

}  // namespace

std::vector<std::string> DictionaryPlaces(const std::string& name) {
  std::vector<std::string> masters = lexicon::MasterDictionarySearch();
  if (name.empty()) return masters;
  if (name.find('/') != std::string::npos) return {name};
  std::vector<std::string> places{name};
  for (const std::string& master : masters) {
    if (master.empty()) continue;
    places.push_back(Beside(master, name));
    places.push_back(Beside(master, name + std::string(DictionarySuffix)));
  }
  return places;
}

std::string MissingMasterDictionary() {
  std::string text = "the master dictionary (looked for";
  const char* separator = " ";
  for (const std::string& place : DictionaryPlaces({})) {
    text += separator + place;
    separator = ", ";
  }
  return text + ")";
}

platform::Outcome OpenNamedDictionaries(const std::vector<std::string>& names,
                                        OpenedDictionaries& opened) {
  std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{{}} : names;
  for (const std::string& name : wanted) {
    auto dictionary = std::make_unique<SortedDictionary>();
    if (platform::Outcome failure = OpenFirst(*dictionary, DictionaryPlaces(name))) {
      std::string foundPlace = failure->name;
      failure->name = !name.empty()        ? name
                      : foundPlace.empty() ? MissingMasterDictionary()
                                           : foundPlace;
      return failure;
    }
    opened.push_back(std::move(dictionary));
  }
  return std::nullopt;
}

}  // namespace lexicon
