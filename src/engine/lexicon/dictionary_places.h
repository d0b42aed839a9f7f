// Where the dictionaries named on a command line are: a path, or a name (with or without .DAT)
// here, in the user's data folder or beside the master dictionary, which is DICT.DAT here, else
// the built or the installed one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "platform/pc/failure.h"

namespace lexicon {

using OpenedDictionaries = std::vector<std::unique_ptr<SortedDictionary>>;

// Where the user's own dictionaries are kept ($XDG_DATA_HOME/wordwarden, else
// ~/.local/share/wordwarden); empty when neither is known.
std::string UserDictionaryFolder();

// The places a dictionary name stands for, in the order tried: a path as it is; a bare name
// (such as a language tag) also with .DAT here, then NAME.DAT in the user's folder, then
// beside each other place of the master dictionary, with and without .DAT; no name, the
// master dictionary's own places.
std::vector<std::string> DictionaryPlaces(const std::string& name);
// For a message when no place holds the master dictionary: every place looked in.
std::string MissingMasterDictionary();

// The first of the name's places that holds a file. When none does, the failure names the
// name as the user wrote it and, for a bare name, every place looked in; a place that holds
// something else (a directory, a FIFO) is the failure when nothing later is found.
platform::Result<std::string> FindDictionary(const std::string& name);

struct FoundDictionary {
  std::string name;  // what -d takes: DICT for the master dictionary, else the file's stem
  std::string path;  // what that name opens
};
// The master dictionary, then each *.DAT of the user's folder and of the master dictionary's
// folders that its name finds, each name once.
std::vector<FoundDictionary> ListDictionaries();

// Opens each name, or the master dictionary when there is none, into opened; the failure of the
// first that fails, named as the user named it.
platform::Outcome OpenNamedDictionaries(const std::vector<std::string>& names,
                                        OpenedDictionaries& opened);

}  // namespace lexicon
