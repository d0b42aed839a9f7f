// Readers of a text file that work on the reader's whole block instead of a byte or a line at a
// time: the same results as ReadByte and ReadLine in a loop, at a fraction of the cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bounded_string.h"
#include "platform/dos_files.h"

namespace platform {

// What ReadByte gives while not AtEnd, at most limit bytes: the bytes up to a Ctrl-Z or the
// end. Returns how many were stored.
std::size_t ReadTextBytes(TextFile& file, std::uint8_t* into, std::size_t limit);

// Repeats ReadLine into line until line is not below key in byte order (unsigned bytes, a
// string before its extensions), or AtEnd; at least one line is read. Lines are compared on
// the bytes ReadLine keeps.
void ReadLinesBelow(TextFile& file, std::string_view key, BoundedString<TextLineCapacity>& line);

}  // namespace platform
