// Text that names files for a message on the terminal: a name may hold any byte, and none may
// reach the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Printable ASCII stays; every other byte, and the backslash, becomes \xNN. A text longer than
// limit shows its first limit bytes and "...".
std::string Printable(std::string_view text, std::size_t limit = std::string_view::npos);

}  // namespace platform
