// The terminal description's strings, with their padding applied, for the writes Wordwarden
// makes itself outside curses (mouse modes aside): reset, clear, bold.
#pragma once

#include <string>

namespace platform {

// The capability's string (terminfo name, e.g. "sgr0"), or empty when the terminal has none.
std::string TerminalString(const char* name);

}  // namespace platform
