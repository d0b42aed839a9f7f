// Outside text as cells: what each byte sequence shows as, in the console and in fixed-place
// writes, and the columns it counts.
#include "platform/pc/text_cells.h"

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "screen/screen_text.h"
#include "support/console_modes.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::Shown;
using testing_support::TrimmedShownText;

// Checks how bytes from outside become screen cells under each kind of console. A case goes
// through the console's write, which can hold an unfinished sequence, and through the write at a
// fixed place; both rows must show the same cells, and the column count must agree with them.
// Further tests take the attribute of a sequence written in two parts, and cuts of a text by
// columns or by bytes. The console mode has to be chosen before any of these calls, since it
// decides whether bytes are joined into characters at all.
struct ShownCase {
  const char* what;
  std::string bytes;
  Shown shown;
  std::string cells;  // what the row shows, one character a cell
};

TEST(TextCellsTest, OutsideTextShowsACharacterACellOrEachByteAsItsGlyph) {
  // Bytes that form no valid sequence show one by one as code page 437 glyphs: E2 80 followed by x
  // gives three cells, not one. A valid sequence whose character cannot fill one plain cell
  // becomes a single U+FFFD instead, so a combining accent after e takes a cell of its own.
  const std::vector<ShownCase> cases = {
      {"well-formed, two to four bytes", "caf\xC3\xA9 \xE2\x80\x99 \xF0\x90\x8C\xB0",
       Shown::LinuxUtf8, "café ’ 𐌰"},
      {"overlong forms", "\xC0\xAF|\xE0\x80\xAF", Shown::LinuxUtf8, "└»|αÇ»"},
      {"a sequence cut short", "\xE2\x80x\xC3", Shown::LinuxUtf8, "ΓÇx├"},
      {"stray continuation bytes", "\x80\xBF", Shown::LinuxUtf8, "Ç┐"},
      {"surrogates and past U+10FFFF", "\xED\xA0\x80\xF4\x90\x80\x80\xF5", Shown::LinuxUtf8,
       "φáÇ⌠ÉÇÇ⌡"},
      {"a Latin-1 document", "caf\xE9 na\xEFve", Shown::LinuxUtf8, "cafΘ na∩ve"},
      {"wide, combining and C1 control characters: one stand-in each",
       "\xE4\xB8\xAD|e\xCC\x81|\xC2\x85|\xF0\x9F\x98\x80", Shown::LinuxUtf8, "�|e�|�|�"},
      {"control bytes show as glyphs", "\x1B[2J\x01\x7F", Shown::LinuxUtf8, "←[2J☺⌂"},
      {"the PC console shows every byte", "caf\xC3\xA9 \xE2\x80\x99", Shown::PcConsole,
       "caf├⌐ ΓÇÖ"},
      {"Linux text without UTF-8 shows every byte", "caf\xC3\xA9", Shown::LinuxText, "caf├⌐"},
  };
  for (const ShownCase& c : cases) {
    // A new machine for each case keeps a longer row of the case before from showing behind a
    // shorter one.
    platform::FreshMemoryMachine();
    testing_support::UseConsole(c.shown);
    platform::ConsoleWrite(c.bytes);
    platform::ConsoleGoto(1, 2);  // a sequence left open shows when the cursor moves on
    EXPECT_EQ(TrimmedShownText(1), c.cells) << c.what << " (console)";
    screen::WriteOutsideAt(1, 3, 0x07, c.bytes);
    EXPECT_EQ(TrimmedShownText(3), c.cells) << c.what << " (fixed place)";
    std::size_t cells = 0;
    // Counts the characters of the expected row, which is UTF-8 itself, by skipping continuation
    // bytes (10xxxxxx): the five bytes of "café" count as 4.
    for (char b : c.cells) cells += (static_cast<std::uint8_t>(b) & 0xC0) != 0x80;
    EXPECT_EQ(platform::ColumnsOf(c.bytes), cells) << c.what << " (columns)";
  }
}

TEST(TextCellsTest, ASequenceTakesTheAttributeOfItsFirstByte) {
  platform::FreshMemoryMachine();
  testing_support::UseConsole(Shown::LinuxUtf8);
  // The lead byte alone is held back; the intensity changes before the second byte completes the
  // character. The cell must still take the attribute in force at the first byte, and the cursor
  // moves one column, not two.
  platform::ConsoleWrite(std::string_view("\xC3"));
  platform::ConsoleHighIntensity();
  platform::ConsoleWrite(std::string_view("\xA9"));
  EXPECT_EQ(platform::CellCharacter(1, 1), U'é');
  EXPECT_EQ(platform::CellAttr(1, 1) & platform::IntensityBit, 0);
  EXPECT_EQ(platform::Console.column, 2);
}

// The first number is the width of the whole text, the second the bytes that its first three
// columns take up.
struct CutCase {
  const char* what;
  std::string text;
  std::size_t columns, bytesOfColumns;
};

TEST(TextCellsTest, ColumnsAndCutsNeverSplitASequence) {
  platform::FreshMemoryMachine();
  testing_support::UseConsole(Shown::LinuxUtf8);
  // Four two-byte characters are 4 columns, and three of them take 6 bytes. In the malformed case
  // the stray C3, the x and the two-byte character make 3 columns in 1 + 1 + 2 = 4 bytes.
  const std::vector<CutCase> cases = {
      {"ASCII", "abcdef", 6, 3},
      {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, 6},
      {"a malformed byte is a column of its own", "\xC3x\xC3\xA9", 3, 4},
      {"a four-byte character", "a\xF0\x9F\x98\x80z", 3, 6},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(platform::ColumnsOf(c.text), c.columns) << c.what;
    EXPECT_EQ(platform::BytesOfColumns(c.text, 3), c.bytesOfColumns) << c.what;
  }
  // This limit is in bytes: two would cut the second character in half, so only the first byte
  // fits.
  EXPECT_EQ(platform::BytesWithin("a\xC3\xA9", 2), 1u);
  // The same kind of text counts differently here, because the PC console shows each byte in a
  // cell of its own.
  testing_support::UseConsole(Shown::PcConsole);
  EXPECT_EQ(platform::ColumnsOf("\xC3\xA9\xC3\xA9"), 4u);
}

}  // namespace
