// Plain text on standard output and standard error, for what the program prints instead of
// starting its screen (help, version, usage).
#pragma once

#include <string_view>

namespace platform {

// False when not every byte could be written (a closed pipe, a full disk).
bool PrintToStandardOutput(std::string_view text);
void PrintToStandardError(std::string_view text);

}  // namespace platform
