// Finding dictionaries by path or by name, and listing those a name finds.
#include "engine/lexicon/dictionary_places.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/language_lists.h"
#include "engine/lexicon/master_dictionary.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/user_folders.h"

namespace lexicon {
namespace {

// Resolves dictionary names to files, and lists or opens what they resolve to. DictionaryPlaces
// turns a name into candidate paths, and FindDictionary answers the first that is a regular file.
// ListDictionaries and OpenNamedDictionaries both go through FindDictionary, so a listed path is
// the one its name would open. An empty name stands for the master dictionary throughout.
constexpr std::string_view DictionarySuffix = ".DAT";
constexpr std::string_view ProgramFolder = "/wordwarden";

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first: without it the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Beside(const std::string& path, const std::string& name) {
  // The slash is kept, so "/a/DICT.DAT" and "FR" give "/a/FR". A path without a slash lies in the
  // current directory, where the bare name is enough.
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void AddOnce(std::vector<std::string>& places, std::string place) {
  // A repeated place keeps its first position, since the order of the list is the order of the
  // search.
  if (std::find(places.begin(), places.end(), place) == places.end())
    places.push_back(std::move(place));
}

// What the user's folder holds under the name: the name itself when it is a dictionary's file
// name already, so no other file there (a personal list) passes for one.
std::string InUserFolder(const std::string& folder, const std::string& name) {
  bool hasSuffix = EndsWith(name, DictionarySuffix) || EndsWith(name, ".dat");
  return folder + "/" + name + (hasSuffix ? "" : std::string(DictionarySuffix));
}

bool IsMissing(int error) {
  // ENOTDIR means that a folder on the way is itself a file, so nothing can lie there either.
  // FindDictionary remembers other errors as a place that exists but cannot be used.
  return error == ENOENT || error == ENOTDIR;
}

std::string PlaceList(const std::vector<std::string>& places) {
  std::string text;
  for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
  return text;
}

platform::Failure NotFound(const std::string& name, const std::vector<std::string>& places) {
  std::string reason = platform::SystemReason(ENOENT);
  // A name with a slash has a single place, which the failure names already.
  if (places.size() > 1) reason += " (looked for " + PlaceList(places) + ")";
  if (FindLanguageList(name))
    reason += "; wordwarden-dict --language " + name + " makes it from a word list";
  return {name, ENOENT, reason};
}

}  // namespace

std::string UserDictionaryFolder() {
  std::string data = platform::UserDataFolder();
  // An unknown data folder stays empty; with the program's folder appended it would become a path
  // at the root.
  return data.empty() ? data : data + std::string(ProgramFolder);
}

std::vector<std::string> DictionaryPlaces(const std::string& name) {
  std::vector<std::string> masters = lexicon::MasterDictionarySearch();
  if (name.empty()) return masters;
  // A path is taken literally: neither the suffix nor another folder is tried.
  if (name.find('/') != std::string::npos) return {name};
  std::vector<std::string> places;
  AddOnce(places, name);
  // The current directory's, as the master dictionary's first place is.
  AddOnce(places, name + std::string(DictionarySuffix));
  std::string userFolder = UserDictionaryFolder();
  if (!userFolder.empty()) AddOnce(places, InUserFolder(userFolder, name));
  for (const std::string& master : masters) {
    // A master place without a slash is in the current directory, which the first two places
    // cover.
    if (master.find('/') == std::string::npos) continue;
    AddOnce(places, Beside(master, name));
    AddOnce(places, Beside(master, name + std::string(DictionarySuffix)));
  }
  return places;
}

std::string MissingMasterDictionary() {
  return "the master dictionary (looked for " + PlaceList(DictionaryPlaces({})) + ")";
}

platform::Result<std::string> FindDictionary(const std::string& name) {
  // The name itself is the first place: found there, the others (and the master dictionary's,
  // which ask where the program lies) need not be known.
  if (!name.empty() && platform::NotRegularFileReason(name) == 0) return name;
  // The master dictionary here is its first place: the program's own need not be looked for.
  const std::string here(MasterDictionaryName);
  if (name.empty() && platform::NotRegularFileReason(here) == 0) return here;
  std::vector<std::string> places = DictionaryPlaces(name);
  // Holds the first place that exists but is no usable file, while the search goes on. With a
  // directory FR and a file FR.DAT here, the name FR notes the directory and then answers FR.DAT;
  // only when no later place has a file is the directory the failure.
  std::optional<platform::Failure> unusable;
  for (const std::string& place : places) {
    if (place.empty()) continue;
    int error = platform::NotRegularFileReason(place);
    if (error == 0) return place;
    if (!IsMissing(error) && !unusable)
      unusable =
          platform::FileFailure(place == places.front() && !name.empty() ? name : place, error);
  }
  if (unusable) return *unusable;
  if (name.empty()) return platform::Failure{MissingMasterDictionary(), ENOENT, {}};
  return NotFound(name, places);
}

std::vector<FoundDictionary> ListDictionaries() {
  std::vector<FoundDictionary> found;
  const std::string master(MasterDictionaryName);
  if (platform::Result<std::string> place = FindDictionary({}))
    found.push_back({master.substr(0, master.size() - DictionarySuffix.size()), *place});
  std::vector<std::string> folders;
  if (std::string user = UserDictionaryFolder(); !user.empty()) folders.push_back(user);
  // Places without a folder part are skipped, so the current directory is not searched for further
  // names.
  for (const std::string& place : MasterDictionary)
    if (!FolderOf(place).empty()) AddOnce(folders, FolderOf(place));
  for (const std::string& folder : folders) {
    for (const std::string& file : platform::FilesInFolder(folder)) {
      if (!EndsWith(file, DictionarySuffix) || file == master) continue;
      std::string name = file.substr(0, file.size() - DictionarySuffix.size());
      bool listed = std::any_of(found.begin(), found.end(),
                                [&](const FoundDictionary& d) { return d.name == name; });
      // A file called just ".DAT" has an empty stem, and FindDictionary would take that for the
      // master dictionary.
      if (listed || name.empty()) continue;
      // The name is looked up afresh because an earlier place may win: with FR.DAT both here and
      // in the user's folder, the path listed is the one here. A name that finds no regular file
      // is left out.
      if (platform::Result<std::string> place = FindDictionary(name))
        found.push_back({name, *place});
    }
  }
  return found;
}

platform::Outcome OpenNamedDictionaries(const std::vector<std::string>& names,
                                        OpenedDictionaries& opened) {
  // The inner braces make a list of one empty name, so the loop runs once, for the master
  // dictionary; an empty list would open nothing and still succeed.
  std::vector<std::string> wanted = names.empty() ? std::vector<std::string>{{}} : names;
  for (const std::string& name : wanted) {
    platform::Result<std::string> place = FindDictionary(name);
    if (!place) return place.Error();
    // Held by pointer, so that a dictionary keeps its address when opened grows; Lexicon refers to
    // dictionaries by plain pointers.
    auto dictionary = std::make_unique<SortedDictionary>();
    if (platform::Outcome failure = OpenSortedDictionary(*dictionary, *place)) {
      // The failure carries the name the user typed instead of the path it led to. Dictionaries
      // opened before this one stay in opened.
      failure->name = name.empty() ? *place : name;
      return failure;
    }
    // A file found that is no dictionary shadows the places after it, so it is the failure.
    if (std::optional<std::string> reason = NotADictionaryReason(dictionary->file)) {
      CloseSortedDictionary(*dictionary);
      return platform::Failure{name.empty() ? *place : name, 0, *reason};
    }
    opened.push_back(std::move(dictionary));
  }
  return std::nullopt;
}

}  // namespace lexicon
