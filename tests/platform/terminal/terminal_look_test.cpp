// Cell attributes on terminals of 16, 8 and no colours; screen rows and untrusted bytes as text.
#include "platform/terminal/terminal_look.h"

#include <gtest/gtest.h>

#include "platform/pc/screen_memory.h"
#include "support/console_modes.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace {

using namespace std::literals;

using platform::CellLook;
using platform::ColourDepth;

// Curses colour numbers.
constexpr int Black = 0, Red = 1, Yellow = 3, Blue = 4, White = 7, Bright = 8;

// Expected looks are built from the inside out: colours first, then bold, blink or blank around
// them. Each helper works on its own copy, so the calls nest freely, as in
// Blank(Bold(Colours(Yellow, Blue))). The tests compare these with what the program makes of
// attribute bytes, then turn screen rows and raw bytes into text for a terminal.
CellLook Colours(int fg, int bg) {
  CellLook look;
  look.foreground = fg;
  look.background = bg;
  return look;
}
CellLook Bold(CellLook look) {
  look.bold = true;
  return look;
}
CellLook Blink(CellLook look) {
  look.blink = true;
  return look;
}
CellLook Blank(CellLook look) {
  look.blank = true;
  return look;
}

// The same attribute can appear once for each colour depth, since the depth decides how intensity
// is shown.
struct LookCase {
  std::uint8_t attr;
  ColourDepth depth;
  CellLook look;
};

TEST(TerminalLook, ColourAttributesKeepThePcColours) {
  // Curses numbers colours differently from the PC: blue is 1 on the PC and 4 here, red the
  // reverse. 0x4E splits into background 4, red, and foreground 14, which is 6 plus intensity.
  // With sixteen colours the intensity adds 8 to the colour, 3 + 8; with eight it becomes bold. A
  // blank cell gets a foreground unlike its background: white on blue, but black on white.
  const LookCase cases[] = {
      // NormalAttr: foreground and background the same colour, a solid blue band
      {0x11, ColourDepth::Sixteen, Blank(Colours(White, Blue))},
      {0x11, ColourDepth::Eight, Blank(Colours(White, Blue))},
      {0x77, ColourDepth::Sixteen, Blank(Colours(Black, White))},
      // AccentAttr: yellow (bright brown) on red
      {0x4E, ColourDepth::Sixteen, Colours(Yellow + Bright, Red)},
      {0x4E, ColourDepth::Eight, Bold(Colours(Yellow, Red))},
      // HighlightAttr: light blue on black
      {0x09, ColourDepth::Sixteen, Colours(Blue + Bright, Black)},
      {0x09, ColourDepth::Eight, Bold(Colours(Blue, Black))},
      // light blue on blue differs from its background: not blank
      {0x19, ColourDepth::Sixteen, Colours(Blue + Bright, Blue)},
      {0x07, ColourDepth::Sixteen, Colours(White, Black)},
      // bit 7 blinks; the background takes bits 4-6 only
      {0x87, ColourDepth::Sixteen, Blink(Colours(White, Black))},
      {0xC7, ColourDepth::Eight, Blink(Colours(White, Red))},
  };
  for (const LookCase& c : cases)
    EXPECT_EQ(platform::LookOfAttr(c.attr, c.depth), c.look) << std::hex << int(c.attr);
}

TEST(TerminalLook, WithoutColoursTheMonochromeMeaningsHold) {
  struct Case {
    std::uint8_t attr;
    bool blank, bold, underline, reverse, blink;
  };
  // Without colours a foreground of 1 means underlined, bit 3 means bright, and 0x70 is reversed.
  // 0x11 is therefore visible here, though blank in colour. 0x00, 0x08 and 0x88 show nothing, and
  // the last does not blink either, even with bit 7 set.
  const Case cases[] = {
      {0x11, false, false, true, false, false},  // NormalAttr: underlined
      {0x4E, false, true, false, false, false},  // AccentAttr: bright
      {0x09, false, true, true, false, false},   // HighlightAttr: bright underlined
      {0x07, false, false, false, false, false}, {0x70, false, false, false, true, false},
      {0x78, false, true, false, true, false},   {0x87, false, false, false, false, true},
      {0x00, true, false, false, false, false},  {0x08, true, false, false, false, false},
      {0x88, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    CellLook look = platform::LookOfAttr(c.attr, ColourDepth::None);
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr));
    EXPECT_EQ(look.blank, c.blank);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.underline, c.underline);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.blink, c.blink);
    // No colour may be asked for at this depth, so the foreground stays at -1.
    EXPECT_EQ(look.foreground, -1);
  }
}

TEST(TerminalLook, BlanksInARowTakeTheForegroundBeforeThemSoOnlyTheBackgroundChanges) {
  // Visible cells stand between blank ones, so both a run of blanks and a blank at the start of
  // the row occur.
  const std::uint8_t attrs[] = {0x11, 0x4E, 0x11, 0x11, 0x09, 0x44};
  CellLook looks[6];
  platform::LooksOfRow(attrs, 6, ColourDepth::Eight, looks);
  EXPECT_EQ(looks[0], Blank(Colours(White, Blue)));  // nothing before it: its own colours
  EXPECT_EQ(looks[1], Bold(Colours(Yellow, Red)));
  // Cell 2 keeps its own blue background but takes yellow and bold from cell 1. Cell 3 gets the
  // same through cell 2, so the foreground carries across a whole run.
  EXPECT_EQ(looks[2], Blank(Bold(Colours(Yellow, Blue))));
  EXPECT_EQ(looks[3], Blank(Bold(Colours(Yellow, Blue))));
  // Background red is its own (0x44), while the bold blue comes from 0x09 just before it.
  EXPECT_EQ(looks[5], Blank(Bold(Colours(Blue, Red))));

  const std::uint8_t mono[] = {0x4E, 0x00};
  platform::LooksOfRow(mono, 2, ColourDepth::None, looks);
  EXPECT_FALSE(looks[1].bold);  // without colours a blank keeps its own look
}

class ScreenRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::FreshProgram(); }
  // Columns and rows count from 1. The text does not wrap, so it has to fit in the row. The cast
  // keeps bytes above 127 from turning negative on the way to the cell.
  static void Put(int column, int row, std::string_view text, std::uint8_t attr) {
    for (char c : text) platform::StoreCell(column++, row, static_cast<std::uint8_t>(c), attr);
  }
  const platform::TextStyle utf8{true, "<b>", "<n>"};
  const platform::TextStyle ascii{false, "<b>", "<n>"};
};

TEST_F(ScreenRowsTest, RowsBecomeTrimmedLinesWithBoldWhereIntense) {
  Put(1, 1, "Now exiting", 0x0F);
  Put(1, 3, "ab", 0x07);
  Put(3, 3, "cd", 0x0F);
  Put(10, 3, "  ", 0x0F);  // intense blanks at the end are trimmed too
  // Row 2 was never written and still gives its line end. Bold is switched off before the line
  // ends, and the trimmed blanks at column 10 leave neither spaces nor markers.
  EXPECT_EQ(platform::ScreenRowsAsText(3, utf8), "<b>Now exiting<n>\r\n\r\nab<b>cd<n>\r\n");
  EXPECT_EQ(platform::ScreenRowsAsText(0, utf8), "");
}

TEST_F(ScreenRowsTest, CellsShowAsGlyphsAndNeverAsControlBytes) {
  // The sv suffix keeps the length of the literal; as a plain C string it would end at the zero
  // byte and lose the last two cells.
  Put(1, 1, "\xC4\x1B\x00\x07x"sv, 0x07);
  EXPECT_EQ(platform::ScreenRowsAsText(1, utf8), "\u2500\u2190 \u2022x\r\n");
  EXPECT_EQ(platform::ScreenRowsAsText(1, ascii), "-< .x\r\n");
}

TEST_F(ScreenRowsTest, ACellOfOutsideTextShowsItsCharacter) {
  // One cell carries the character itself, the next only the code 0x82, which the code page shows
  // as the same letter. Both have to come out alike.
  platform::StoreTextCellAt(platform::CellOffset(1, 1), platform::TextCell{0x82, U'\u00E9'}, 0x07);
  Put(2, 1, "\x82", 0x07);
  EXPECT_EQ(platform::ScreenRowsAsText(1, utf8), "\u00E9\u00E9\r\n");
}

TEST(TerminalSafeText, ControlBytesAndEscapesShowAsGlyphs) {
  const std::string bytes = "a\x1b[2Jb\r\n\tc\x07\x9b";
  // A line feed gets a carriage return in front even when one is already there, so "\r\n" becomes
  // "\r\r\n". The tab passes as it is. 0x9B counts as a byte of the code page and shows as a cent
  // sign, or as c in ASCII.
  EXPECT_EQ(platform::TerminalSafeText(bytes, true), "a\u2190[2Jb\r\r\n\tc\u2022\u00A2");
  EXPECT_EQ(platform::TerminalSafeText(bytes, false), "a<[2Jb\r\r\n\tc.c");
}

TEST(TerminalSafeText, UtfEightCharactersPassWhileTheConsoleShowsThem) {
  platform::FreshMemoryMachine();
  testing_support::UseConsole(testing_support::Shown::LinuxUtf8);
  const std::string bytes = "caf\xC3\xA9 \xC2\x9B\xE4\xB8\xAD\xC3";
  // Valid UTF-8 is not enough to pass: C2 9B encodes a control character and the Chinese one is
  // two cells wide, so each becomes U+FFFD. The lone C3 at the end shows as its code page glyph.
  EXPECT_EQ(platform::TerminalSafeText(bytes, true), "café \uFFFD\uFFFD\u251C");
  testing_support::UseConsole(testing_support::Shown::PcConsole);
  // The flag for the output is the same as before; the console mode alone makes the two bytes of
  // the last letter show separately.
  EXPECT_EQ(platform::TerminalSafeText("caf\xC3\xA9", true), "caf\u251C\u2310");
}

}  // namespace
