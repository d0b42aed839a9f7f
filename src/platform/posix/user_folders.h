// The user's own folders: where programs keep their data (the XDG base directories), making a
// folder with its parents before a first save into it, the files a folder holds, and removing one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty when neither is known.
std::string UserDataFolder();

// The value of an environment variable; empty when it is unset.
std::string EnvironmentValue(const char* name);

// Makes the folder and any missing parent; true when it exists afterwards, else false with the
// system's reason in failure.
bool MakeFolders(std::string_view folder, std::string& failure);

// The names of the regular files in folder (links followed), sorted; none when it cannot be
// read.
std::vector<std::string> FilesInFolder(const std::string& folder);

// Removes the file; false when it could not be removed (it was not there, say).
bool RemoveFile(const std::string& path);

}  // namespace platform
