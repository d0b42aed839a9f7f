// Where the characters of a text start under RFC 3629: a well-formed sequence is one character
// and every other byte one of its own, so a check can tell that a cut falls between characters.
#pragma once

#include <string_view>
#include <vector>

namespace testing_support {

// The length a well-formed sequence led by these two bytes has, or 1 when there is none.
inline std::size_t SequenceLength(unsigned char lead, unsigned char second) {
  auto within = [&](unsigned char low, unsigned char high) {
    return second >= low && second <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return within(0x80, 0xBF) ? 2 : 1;
  if (lead == 0xE0) return within(0xA0, 0xBF) ? 3 : 1;  // no overlong forms
  if (lead == 0xED) return within(0x80, 0x9F) ? 3 : 1;  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return within(0x80, 0xBF) ? 3 : 1;
  if (lead == 0xF0) return within(0x90, 0xBF) ? 4 : 1;
  if (lead >= 0xF1 && lead <= 0xF3) return within(0x80, 0xBF) ? 4 : 1;
  if (lead == 0xF4) return within(0x80, 0x8F) ? 4 : 1;  // nothing past U+10FFFF
  return 1;
}

// starts[i]: a character starts at byte i; starts[size] is true.
inline std::vector<bool> CharacterStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  starts[text.size()] = true;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    starts[i] = true;
    std::size_t length = i + 1 < text.size() ? SequenceLength(at(i), at(i + 1)) : 1;
    std::size_t k = 2;
    while (k < length && i + k < text.size() && (at(i + k) & 0xC0) == 0x80) ++k;
    i += length > 1 && k == length ? length : 1;
  }
  return starts;
}

}  // namespace testing_support
