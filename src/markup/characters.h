// Characters as the filters step over them: a well-formed UTF-8 sequence (RFC 3629) is one,
// every other byte one of its own, so no skipped or kept range ends inside one.
#pragma once

#include <cstddef>
#include <string_view>

namespace markup {

// The bytes a well-formed UTF-8 sequence led by these two has (no overlong forms, surrogates or
// code points past U+10FFFF), or 1.
constexpr std::size_t SequenceLength(unsigned char lead, unsigned char second) {
  auto within = [&](unsigned char low, unsigned char high) {
    return second >= low && second <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return within(0x80, 0xBF) ? 2 : 1;
  if (lead == 0xE0) return within(0xA0, 0xBF) ? 3 : 1;
  if (lead == 0xED) return within(0x80, 0x9F) ? 3 : 1;
  if (lead >= 0xE1 && lead <= 0xEF) return within(0x80, 0xBF) ? 3 : 1;
  if (lead == 0xF0) return within(0x90, 0xBF) ? 4 : 1;
  if (lead >= 0xF1 && lead <= 0xF3) return within(0x80, 0xBF) ? 4 : 1;
  if (lead == 0xF4) return within(0x80, 0x8F) ? 4 : 1;
  return 1;
}

// Past the character that starts at `at`, read no further than `end`; `end` when at >= end.
constexpr std::size_t CharEnd(std::string_view text, std::size_t at, std::size_t end) {
  if (at >= end) return end;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t length = at + 1 < end ? SequenceLength(byte(at), byte(at + 1)) : 1;
  std::size_t k = 2;
  while (k < length && at + k < end && (byte(at + k) & 0xC0) == 0x80) ++k;
  return at + (length > 1 && k == length ? length : 1);
}

// The character that starts at `at`, as its bytes.
constexpr std::string_view CharAt(std::string_view text, std::size_t at, std::size_t end) {
  return text.substr(at, CharEnd(text, at, end) - at);
}

// Where the first character in [from, end) that is `wanted` starts, or npos; `from` starts a
// character. A byte search would also find `wanted` inside a longer character.
constexpr std::size_t FindCharacter(std::string_view text, std::size_t from, std::size_t end,
                                    std::string_view wanted) {
  for (std::size_t next; from < end; from = next) {
    next = CharEnd(text, from, end);
    if (text.substr(from, next - from) == wanted) return from;
  }
  return std::string_view::npos;
}

}  // namespace markup
