// Code page 437: the PC's 256 glyphs as Unicode, and the nearest ASCII character of each for
// terminals whose locale cannot show them.
#include "platform/pc/codepage437.h"

#include <array>

namespace platform {
namespace {

// clang-format off
// 0 shows as a blank; 1..31 and 127 are the PC's symbols, not control codes.
constexpr auto LowGlyphs = std::to_array<char16_t>({
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00h
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08h
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10h
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18h
});
static_assert(LowGlyphs.size() == 32);
constexpr char16_t HouseGlyph = 0x2302;  // 127

constexpr auto HighGlyphs = std::to_array<char16_t>({
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80h
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88h
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90h
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98h
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0h
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8h
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0h
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8h
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0h
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8h
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0h
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8h
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0h
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8h
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0h
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8h
});
static_assert(HighGlyphs.size() == 128);

constexpr char LowStandIns[] = " oo****.#o#oo***><|!PS-|^v><L-^v^";
constexpr char HighStandIns[] =
    "CueaaaaceeeiiiAA"  // 80h
    "EaAooouuyOUcLYPf"  // 90h
    "aiounNao?--%%!<>"  // A0h
    "###|++++++|+++++"  // B0h
    "++++-++++++++=++"  // C0h
    "+++++++++++#####"  // D0h
    "aBGpSsutFOOd8fen"  // E0h
    "=+><||/~o..vn2# ";  // F0h
// 0..31, then 127, then the closing NUL.
static_assert(sizeof(LowStandIns) == 32 + 1 + 1);
static_assert(sizeof(HighStandIns) == 128 + 1);
// clang-format on

}  // namespace

char32_t Cp437Glyph(std::uint8_t code) {
  if (code < 32) return LowGlyphs[code];
  if (code == 127) return HouseGlyph;
  if (code > 127) return HighGlyphs[code - 128];
  return code;
}

char Cp437AsciiStandIn(std::uint8_t code) {
  if (code < 32) return LowStandIns[code];
  if (code == 127) return LowStandIns[32];
  if (code > 127) return HighStandIns[code - 128];
  return static_cast<char>(code);
}

int Cp437FromGlyph(char32_t glyph) {
  if (glyph >= 32 && glyph < 127) return static_cast<int>(glyph);
  for (int code = 1; code < 256; ++code)
    if (Cp437Glyph(static_cast<std::uint8_t>(code)) == glyph) return code;
  return -1;
}

}  // namespace platform
