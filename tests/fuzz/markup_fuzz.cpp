// Any bytes in every markup mode: ranges ascending, disjoint, inside the text, never touching,
// and never starting or ending inside a UTF-8 character; the address filter keeps what the
// byte-by-byte one keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "markup/address_filter_reference.h"
#include "markup/markup.h"
#include "markup/url_filter.h"
#include "support/character_starts.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<bool> starts = testing_support::CharacterStarts(text);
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
  std::vector<markup::Range> fast, plain;
  markup::KeepWithoutAddresses(text, {0, size}, fast);
  markup::reference::KeepWithoutAddressesByteByByte(text, {0, size}, plain);
  Require(fast == plain);
  return 0;
}
