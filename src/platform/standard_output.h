// Standard output as a save reaches it: whether it is the terminal, and bytes written to it.
#pragma once

#include <string_view>

namespace platform {

bool StandardOutputIsTerminal();
// False when the bytes could not all be written.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace platform
