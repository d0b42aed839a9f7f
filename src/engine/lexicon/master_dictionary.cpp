// The places of the master dictionary: relative to the program's own file, so an installed
// program works under any prefix, and never a build tree's for a program that left it.
#include "engine/lexicon/master_dictionary.h"

#include <algorithm>

#include "engine/word_table.h"
#include "platform/posix/program_location.h"

#ifndef WW_BUILD_DIR
#define WW_BUILD_DIR ""
#endif
#ifndef WW_BUILD_DICTIONARY
#define WW_BUILD_DICTIONARY ""
#endif
#ifndef WW_INSTALLED_DICTIONARY
#define WW_INSTALLED_DICTIONARY ""
#endif

namespace lexicon {
namespace {

// From the program's folder (bin/) to the data folder, as the install lays them out.
constexpr std::string_view DataBesideProgram = "/share/wordwarden/";

// The folder above; the folder is one the system resolved, so no name in it is a link or "..".
std::string ParentFolder(const std::string& folder) {
  std::size_t slash = folder.find_last_of('/', folder.size() > 1 ? folder.size() - 2 : 0);
  return slash == std::string::npos || slash == 0 ? std::string() : folder.substr(0, slash);
}

}  // namespace

MasterDictionaryPlaces MasterDictionaryPlacesFor(const std::string& programDirectory) {
  MasterDictionaryPlaces candidates;
  if (!programDirectory.empty())
    candidates.push_back(ParentFolder(programDirectory) + std::string(DataBesideProgram) +
                         std::string(MasterDictionaryName));
  // A program in its build tree uses the dictionary built with it, not an older installed one.
  if (platform::LiesWithin(programDirectory, WW_BUILD_DIR))
    candidates.push_back(WW_BUILD_DICTIONARY);
  candidates.push_back(WW_INSTALLED_DICTIONARY);
  MasterDictionaryPlaces places;
  for (const std::string& place : candidates)
    if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end())
      places.push_back(place);
  return places;
}

MasterDictionaryPlaces BuiltInMasterDictionary() {
  return MasterDictionaryPlacesFor(platform::ProgramDirectory());
}

const MasterDictionaryPlaces& MasterDictionaryPlacesInUse::Places() const {
  static const MasterDictionaryPlaces builtIn = BuiltInMasterDictionary();
  return chosen_ ? *chosen_ : builtIn;
}

void ResetMasterDictionary() {
  MasterDictionary.Reset();
}

std::vector<std::string> MasterDictionarySearch() {
  std::vector<std::string> names{std::string(MasterDictionaryName)};
  names.insert(names.end(), MasterDictionary.begin(), MasterDictionary.end());
  return names;
}

std::string BuildTreeMasterDictionary() {
  return WW_BUILD_DICTIONARY;
}

bool OpenMasterDictionary(platform::TextFile& file) {
  for (const std::string& place : MasterDictionarySearch())
    if (!place.empty() && engine::OpenTextFile(file, place)) return true;
  return false;
}

}  // namespace lexicon
