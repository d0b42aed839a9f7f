// Child programs.
#pragma once

#include <string>

namespace platform {

// Runs the program with the terminal in its normal mode and waits until it ends; its outcome is
// not examined. False when it could not be started.
bool RunProgram(const std::string& path, const std::string& commandLine);

// The user's command interpreter: SHELL when it names one, else /bin/sh.
std::string CommandInterpreterPath();

}  // namespace platform
