// Finding dictionaries by path or by name.
#include "tools/dictionary_places.h"

#include <string_view>

#include "engine/master_dictionary.h"
#include "tools/dictionary_head.h"

namespace tools {
namespace {

// Turns dictionary names into opened files. DictionaryPlaces lists the paths a name may mean,
// OpenFirst tries them in order, and OpenNamedDictionaries does this name by name, stopping at the
// first that fails. An empty name stands for the master dictionary throughout.
constexpr std::string_view DictionarySuffix = ".DAT";

std::string Beside(const std::string& path, const std::string& name) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// The reason given is the first place's: the name as the user wrote it. A file found that is
// no dictionary ends the search, as it shadows the places after it for the lister; foundPlace
// names it then.
bool OpenFirst(SortedDictionary& dictionary, const std::vector<std::string>& places,
               std::string& failure, std::string& foundPlace) {
  for (const std::string& place : places) {
    if (place.empty()) continue;
    std::string reason;
    if (OpenSortedDictionary(dictionary, place, reason)) {
      reason = NotADictionaryReason(dictionary.file);
      if (reason.empty()) return true;
      // The file did open, so it has to be closed before it is refused.
      CloseSortedDictionary(dictionary);
      failure = reason;
      foundPlace = place;
      return false;
    }
    if (failure.empty()) failure = reason;
  }
  return false;
}

}  // namespace

std::vector<std::string> DictionaryPlaces(const std::string& name) {
  std::vector<std::string> masters = engine::MasterDictionarySearch();
  if (name.empty()) return masters;
  if (name.find('/') != std::string::npos) return {name};
  std::vector<std::string> places{name};
  for (const std::string& master : masters) {
    if (master.empty()) continue;
    // With a master at /opt/w/DICT.DAT, the name fr is tried as fr, then /opt/w/fr, then
    // /opt/w/fr.DAT.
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

bool OpenNamedDictionaries(const std::vector<std::string>& names, OpenedDictionaries& opened) {
  // One empty name in place of an empty list sends the loop through once, for the master
  // dictionary.
  std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{{}} : names;
  for (const std::string& name : wanted) {
    auto dictionary = std::make_unique<SortedDictionary>();
    std::string foundPlace;
    if (!OpenFirst(*dictionary, DictionaryPlaces(name), opened.failure, foundPlace)) {
      // An empty name would tell the user nothing, so the failure names the places searched, or
      // the file that was found there and refused.
      opened.failedName = !name.empty()        ? name
                          : foundPlace.empty() ? MissingMasterDictionary()
                                               : foundPlace;
      return false;
    }
    opened.files.push_back(std::move(dictionary));
  }
  return true;
}

}  // namespace tools
