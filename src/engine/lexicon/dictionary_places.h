// Where the dictionaries named on a command line are: a path, or a name (with or without .DAT)
// beside the master dictionary, which is DICT.DAT here, else the built or the installed one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "platform/pc/failure.h"

namespace lexicon {

using OpenedDictionaries = std::vector<std::unique_ptr<SortedDictionary>>;

// The places a dictionary name stands for, in the order tried: a path as it is; a bare name
// also beside each place of the master dictionary, with and without .DAT; no name, the master
// dictionary's own places.
std::vector<std::string> DictionaryPlaces(const std::string& name);
// For a message when no place holds the master dictionary: every place looked in.
std::string MissingMasterDictionary();

// Opens each name, or the master dictionary when there is none, into opened; the failure of the
// first that fails, named as the user named it.
platform::Outcome OpenNamedDictionaries(const std::vector<std::string>& names,
                                        OpenedDictionaries& opened);

}  // namespace lexicon
