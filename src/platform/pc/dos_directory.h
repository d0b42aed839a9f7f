// The current directory. Paths are POSIX paths: "/" takes the place of a drive's root.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The full path of the current directory, "/" for the root.
std::string GetCurrentDir();
// False when the directory cannot be entered; nothing else changes then.
bool ChangeDir(std::string_view path);

}  // namespace platform
