// Readers of a text file that work on the reader's whole block instead of a byte or a line at a
// time: the same results as ReadByte and ReadLine in a loop, at a fraction of the cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_files.h"

namespace platform {

// What ReadByte gives while not AtEnd, at most limit bytes: the bytes up to a Ctrl-Z or the
// end. Returns how many were stored.
std::size_t ReadTextBytes(TextFile& file, std::uint8_t* into, std::size_t limit);

// Repeats ReadLine into line until line is not below key in byte order (unsigned bytes, a
// string before its extensions), or AtEnd; at least one line is read. Lines are compared on
// the bytes ReadLine keeps.
void ReadLinesBelow(TextFile& file, std::string_view key, BoundedString<TextLineCapacity>& line);

// For keys in ascending order, the one forward walk that calling ReadLinesBelow for each key
// whose line so far is below it gives (from the reader's position, with no line so far): sets
// found[k] when the line the walk stops at for keys[k] equals it. Keys are compared whole, lines
// on the bytes ReadLine keeps.
void FindKeysInLines(TextFile& file, const std::vector<std::string_view>& keys,
                     std::vector<bool>& found);

}  // namespace platform
