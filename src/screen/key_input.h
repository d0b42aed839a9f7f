// Reading keys, the one place that does: a key with its kind, a key as one byte of the merged
// keyboard and mouse stream, and a wait that a key ends.
#pragma once

#include <cstdint>

namespace screen {

// One key; true for a special key (an extended key, or a control code 1..31 or 127).
bool GetKey(std::uint8_t& key);
// One key as one byte: an extended key as platform::MergedKey of its scan code. An extended key
// whose scan code does not fit is skipped.
std::uint8_t ReadMergedKey();
// Polls the keyboard up to polls times; a key pressed meanwhile is read and thrown away.
void WaitOrKey(std::int16_t polls);

}  // namespace screen
