// Standard output and standard error: what the program prints instead of starting its screen
// (help, version, usage), and what a save to standard output writes while the screen runs.
#pragma once

#include <string_view>

namespace platform {

// Before any backend starts: plain stdio, flushed at once. False when not every byte could be
// written (a closed pipe, a full disk).
bool PrintToStandardOutput(std::string_view text);
void PrintToStandardError(std::string_view text);

// While the screen runs: through the backend, which knows whether standard output is the
// terminal it draws on. False when the bytes could not all be written.
bool StandardOutputIsTerminal();
bool WriteStandardOutput(std::string_view bytes);

}  // namespace platform
