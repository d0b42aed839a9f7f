// Any bytes in every markup mode: ranges ascending, disjoint, inside the text, never touching,
// and never starting or ending inside a UTF-8 character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// Where characters start, invalid bytes counting as characters of their own.
std::vector<bool> CharacterStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  starts[text.size()] = true;
  for (std::size_t at = 0; at < text.size();) {
    starts[at] = true;
    auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte < 0x80                   ? 1
                         : byte >= 0xF0 && byte < 0xF5 ? 4
                         : byte >= 0xE0                ? 3
                         : byte >= 0xC2                ? 2
                                                       : 1;
    std::size_t i = 1;
    while (i < length && at + i < text.size() &&
           (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80)
      ++i;
    at += i == length ? length : 1;
  }
  return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<bool> starts = CharacterStarts(text);
  for (markup::Mode mode :
       {markup::Mode::None, markup::Mode::Text, markup::Mode::Markdown, markup::Mode::Html,
        markup::Mode::Tex, markup::Mode::Email, markup::Mode::Nroff}) {
    std::size_t previousEnd = 0;
    bool first = true;
    for (markup::Range r : markup::CheckedRanges(mode, text)) {
      Require(r.start < r.end && r.end <= size);
      Require(first || r.start > previousEnd);
      Require(starts[r.start] && starts[r.end]);
      previousEnd = r.end;
      first = false;
    }
  }
  return 0;
}
