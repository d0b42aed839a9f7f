// Markdown's code, kept out of the check until the markup filters come: fenced blocks (``` or
// ~~~) and inline code spans become blanks of the same length, so offsets stay the text's own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lsp {

// 0 outside a fenced block, else the fence's character.
using FenceState = std::uint8_t;

// Blanks the code of one line (without its line end) in place, given the fence open before it;
// returns the fence open after it.
FenceState BlankMarkdownCode(char* line, std::size_t size, FenceState fence);

}  // namespace lsp
