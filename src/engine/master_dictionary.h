// Where the master dictionary is found: in the current directory as the system names it, else
// the one this build made, else the installed one, so that a check works from any folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace check {

constexpr std::string_view MasterDictionaryName = "DICT.DAT";

struct MasterDictionaryPlaces {
  std::string BuildPath;      // the build tree's DICT.DAT
  std::string InstalledPath;  // under the installed data directory
};
// The places this program was built with.
MasterDictionaryPlaces BuiltInMasterDictionary();
inline MasterDictionaryPlaces MasterDictionary = BuiltInMasterDictionary();
void ResetMasterDictionary();

// Opens MasterDictionaryName in the current directory, else the first of the other places
// that opens; false when none does.
bool OpenMasterDictionary(platform::TextFile& file);

}  // namespace check
