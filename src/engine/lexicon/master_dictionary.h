// Where the master dictionary is found: in the current directory as the system names it, else
// beside the installed program, else (for a program run from its build tree) the one the build
// made, else in the data directory the program was built for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc/dos_files.h"

namespace lexicon {

constexpr std::string_view MasterDictionaryName = "DICT.DAT";

// The places tried after the current directory, in order.
using MasterDictionaryPlaces = std::vector<std::string>;
// The places for a program that lies in programDirectory (empty when unknown).
MasterDictionaryPlaces MasterDictionaryPlacesFor(const std::string& programDirectory);
// The places for this program.
MasterDictionaryPlaces BuiltInMasterDictionary();

// The places in use: this program's, found from its own file at the first look (once, for every
// thread), so that a program told its dictionary by name never resolves that file; or those a
// test put in their stead.
class MasterDictionaryPlacesInUse {
 public:
  MasterDictionaryPlacesInUse& operator=(MasterDictionaryPlaces places) {
    chosen_ = std::move(places);
    return *this;
  }
  const MasterDictionaryPlaces& Places() const;
  MasterDictionaryPlaces::const_iterator begin() const { return Places().begin(); }
  MasterDictionaryPlaces::const_iterator end() const { return Places().end(); }
  void Reset() { chosen_.reset(); }

 private:
  std::optional<MasterDictionaryPlaces> chosen_;
};
inline MasterDictionaryPlacesInUse MasterDictionary;
void ResetMasterDictionary();

// Every name tried, the bare MasterDictionaryName first: for messages that say where.
std::vector<std::string> MasterDictionarySearch();

// The DICT.DAT this build made, for the benchmarks.
std::string BuildTreeMasterDictionary();

// Opens MasterDictionaryName in the current directory, else the first of the other places
// that opens; false when none does.
bool OpenMasterDictionary(platform::TextFile& file);

}  // namespace lexicon
