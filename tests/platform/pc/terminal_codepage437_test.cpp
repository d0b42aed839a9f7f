// Code page 437 glyphs and their ASCII stand-ins.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "platform/pc/codepage437.h"

namespace {

// The C library's own CP437 table, as an independent source for the upper half.
char32_t LibraryGlyph(unsigned char code) {
  // Naming the byte order keeps a byte order mark out of the output, so one character fills
  // exactly the four bytes of the buffer.
  iconv_t convert = iconv_open("UTF-32LE", "CP437");
  // 0 stands for no converter; the test of the upper half looks for it before comparing anything.
  if (convert == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(code)};
  unsigned char out[4] = {};
  // iconv moves the pointers it is given, so it gets copies and the arrays stay reachable from
  // their start.
  char* inAt = in;
  char* outAt = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = 4;
  iconv(convert, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(convert);
  // The bytes come lowest first: 0xB3 gives 02 25 00 00, which is U+2502. A failed conversion
  // leaves zeros and so gives 0. The top byte is widened before its shift because it could
  // otherwise reach the sign bit of an int.
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(Codepage437, TheUpperHalfMatchesTheLibrarysTable) {
  // One code known to have a glyph serves as the probe, so a library without the table skips the
  // test instead of failing it 128 times.
  if (LibraryGlyph(0xB3) == 0) GTEST_SKIP() << "no CP437 converter in this C library";
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(platform::Cp437Glyph(code), LibraryGlyph(code)) << "code " << code;
}

TEST(Codepage437, ControlCodesShowThePcSymbols) {
  struct Case {
    std::uint8_t code;
    char32_t glyph;
  };
  // Even the codes that would ring, move back or end a line on a terminal, such as 7, 8, 10 and
  // 13, have a picture here. From 32 to 126 the glyph is the ASCII character itself.
  const Case cases[] = {
      {0, U' '},        {1, U'\u263A'},  {3, U'\u2665'},  {7, U'\u2022'},  {8, U'\u25D8'},
      {10, U'\u25D9'},  {13, U'\u266A'}, {26, U'\u2192'}, {27, U'\u2190'}, {31, U'\u25BC'},
      {127, U'\u2302'}, {32, U' '},      {'A', U'A'},     {'~', U'~'},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp437Glyph(c.code), c.glyph) << int(c.code);
}

TEST(Codepage437, EveryGlyphLeadsBackToItsCode) {
  // Code 0 is left out because it shows as a space just as 32 does, and a glyph can lead back to
  // one code only.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(platform::Cp437FromGlyph(platform::Cp437Glyph(code)), code) << "code " << code;
  EXPECT_EQ(platform::Cp437FromGlyph(U'\u20AC'), -1);  // the euro sign is not in the page
  // A small code point is not a code: 0x85 in the page is an accented letter, so U+0085 must not
  // come back as 133.
  EXPECT_EQ(platform::Cp437FromGlyph(U'\u0085'), -1);
}

TEST(Codepage437, StandInsArePrintableAsciiAndLookAlike) {
  for (int code = 0; code < 256; ++code) {
    char c = platform::Cp437AsciiStandIn(code);
    // The range leaves out 127, which is a control character. A byte above it fails whether char
    // is signed or not.
    EXPECT_TRUE(c >= 32 && c < 127) << "code " << code;
  }
  // Single and double lines differ (196 and 205) but corners of both kinds become a plus; shaded
  // and solid blocks share one sign, and accented letters lose their accent.
  const std::pair<std::uint8_t, char> cases[] = {
      {0, ' '},   {'x', 'x'}, {196, '-'}, {205, '='}, {179, '|'}, {186, '|'}, {218, '+'},
      {188, '+'}, {219, '#'}, {176, '#'}, {130, 'e'}, {154, 'U'}, {225, 'B'}, {27, '<'},
  };
  for (auto [code, standIn] : cases)
    EXPECT_EQ(platform::Cp437AsciiStandIn(code), standIn) << int(code);
}

}  // namespace
