// Readers of a text file that work on the reader's whole block instead of a byte at a time:
// the same results as ReadByte in a loop, at a fraction of the cost.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/dos_files.h"

namespace platform {

// What ReadByte gives while not AtEnd, at most limit bytes: the bytes up to a Ctrl-Z or the
// end. Returns how many were stored.
std::size_t ReadTextBytes(TextFile& file, std::uint8_t* into, std::size_t limit);

}  // namespace platform
