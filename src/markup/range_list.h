// The growing list of checked ranges the filters share: appends that merge touching ranges.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

// Appends [start, end), merged into the last range when they touch; empty ranges are dropped,
// and so are ranges that would go backwards (a filter never emits them, this keeps the order).
inline void Keep(std::vector<Range>& ranges, std::size_t start, std::size_t end) {
  if (start >= end) return;
  if (!ranges.empty() && start <= ranges.back().end) {
    if (end > ranges.back().end) ranges.back().end = end;
    return;
  }
  ranges.push_back({start, end});
}

// ASCII helpers for byte scanning; bytes of 128 and more are never letters here.
constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAsciiAlnum(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c);
}
constexpr bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Case-insensitive ASCII comparison.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

inline bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         EqualsIgnoringCase(text.substr(at, prefix.size()), prefix);
}

// The offset just past the line that holds `at` (past its LF), or the end.
inline std::size_t LineEnd(std::string_view text, std::size_t at) {
  std::size_t newline = text.find('\n', at);
  return newline == std::string_view::npos ? text.size() : newline + 1;
}

}  // namespace markup
