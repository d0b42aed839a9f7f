// The places of the master dictionary, fixed when the program is built.
#include "engine/master_dictionary.h"

#include "engine/word_table.h"

#ifndef WW_BUILD_DICTIONARY
#define WW_BUILD_DICTIONARY ""
#endif
#ifndef WW_INSTALLED_DICTIONARY
#define WW_INSTALLED_DICTIONARY ""
#endif

namespace check {

MasterDictionaryPlaces BuiltInMasterDictionary() {
  return {WW_BUILD_DICTIONARY, WW_INSTALLED_DICTIONARY};
}

void ResetMasterDictionary() {
  // Replaces both places at once, so paths set in the shared MasterDictionary since startup no
  // longer reach OpenMasterDictionary.
  MasterDictionary = BuiltInMasterDictionary();
}

bool OpenMasterDictionary(platform::TextFile& file) {
  if (OpenTextFile(file, MasterDictionaryName)) return true;
  // An empty place is skipped without trying to open it, and the first success ends the search
  // with file open.
  for (const std::string& place : {MasterDictionary.BuildPath, MasterDictionary.InstalledPath})
    if (!place.empty() && OpenTextFile(file, place)) return true;
  return false;
}

}  // namespace check
