// The child-program runner of the terminal backend, for a terminal already in its normal mode.
#pragma once

#include <string>

namespace platform {

// Runs path with commandLine as its one argument (none when empty), its standard streams that
// are not terminals put on tty, and waits for it. False when it could not be started.
bool RunChildProgram(int tty, const std::string& path, const std::string& commandLine);

}  // namespace platform
