// Code page 437: the glyph of every byte as a Unicode code point, and ASCII stand-ins for
// terminals that cannot show them.
#pragma once

#include <cstdint>

namespace platform {

char32_t Cp437Glyph(std::uint8_t code);
char Cp437AsciiStandIn(std::uint8_t code);
// The byte whose glyph is the code point, or -1 when none is.
int Cp437FromGlyph(char32_t glyph);

}  // namespace platform
