// Fixed-position screen text, the cursor and key reading.
#include "screen/screen_text.h"

#include <gtest/gtest.h>

#include "platform/pc/bios.h"
#include "platform/pc/console.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;

// Tests write to a fresh screen and compare both characters and attributes. Untouched cells still
// have StartAttr, which shows that a routine wrote nothing even where a blank would look the same.
class ScreenTextTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  platform::MemoryBackend* backend;
};

TEST_F(ScreenTextTest, WriteCenteredStartsAtEightyLessTheLengthHalved) {
  struct Case {
    std::size_t length;
    int firstColumn;
  };
  // The start is (80 - length) / 2 rounded down: 49 gives 15, 27 gives 26, and 1 gives 39.
  for (Case c : {Case{20, 30}, Case{49, 15}, Case{78, 1}, Case{27, 26}, Case{1, 39}}) {
    platform::ResetScreenMemory();
    screen::WriteCentered(10, screen::AccentAttr, std::string(c.length, 'x'));
    EXPECT_EQ(RowText(10, c.firstColumn, c.firstColumn + int(c.length) - 1),
              std::string(c.length, 'x'));
    // A text of 78 starts at column 1 and has no cell to its left to check.
    if (c.firstColumn > 1) {
      EXPECT_EQ(platform::CellChar(c.firstColumn - 1, 10), ' ');
    }
    EXPECT_TRUE(RowHasAttr(10, c.firstColumn, c.firstColumn + int(c.length) - 1, 0x4E));
  }
}

TEST_F(ScreenTextTest, WriteCenteredOfAnEmptyTextWritesNothing) {
  screen::WriteCentered(10, screen::AccentAttr, "");
  EXPECT_TRUE(RowHasAttr(10, 1, 80, platform::StartAttr));
}

TEST_F(ScreenTextTest, WriteAtIgnoresTheConsoleWindowCursorAndAttribute) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  // Window coordinates: row 5 of a window starting at row 3 is screen row 7, the row expected
  // below.
  platform::ConsoleGoto(4, 5);
  platform::Console.attr = 0x1F;
  // Rows 25 and 1 lie outside the window, so these writes show that WriteAt counts from the
  // screen's corner. The console's own cursor and attribute must come through unchanged.
  screen::WriteAt(1, 25, screen::NormalAttr, "frame");
  screen::WriteAt(76, 1, screen::NormalAttr, "title");
  EXPECT_EQ(RowText(25, 1, 5), "frame");
  EXPECT_EQ(RowText(1, 76, 80), "title");
  EXPECT_EQ(platform::Console.column, 4);
  EXPECT_EQ(platform::Console.row, 7);
  EXPECT_EQ(platform::Console.attr, 0x1F);
}

TEST_F(ScreenTextTest, WritesPastTheLastRowAreDropped) {
  screen::WriteAt(78, 25, screen::NormalAttr, "abcdef");
  EXPECT_EQ(RowText(25, 78, 80), "abc");
  screen::DrawRule(1, 26, screen::NormalAttr, 80, 196);
  screen::WriteCentered(300, screen::NormalAttr, "wrapped row");  // the low 8 bits: row 44
  // Had the screen scrolled instead of dropping the text, "abc" from row 25 would now stand in row
  // 24.
  EXPECT_EQ(RowText(24, 1, 80), std::string(80, ' '));
}

TEST_F(ScreenTextTest, WriteMarkedAtShowsTheMarkedCharacterInItsOwnAttribute) {
  // The mark counts from 1, so 1 is the S at column 8.
  screen::WriteMarkedAt(8, 20, 1, screen::NormalAttr, screen::AccentAttr, "Save changes");
  EXPECT_EQ(RowText(20, 8, 19), "Save changes");
  EXPECT_EQ(platform::CellAttr(8, 20), screen::AccentAttr);
  EXPECT_TRUE(RowHasAttr(20, 9, 19, screen::NormalAttr));
  // The text has 12 characters. Mark 13 falls just past it, so no character, and no cell behind
  // the text, gets the accent.
  screen::WriteMarkedAt(8, 21, 13, screen::NormalAttr, screen::AccentAttr, "Save changes");
  EXPECT_TRUE(RowHasAttr(21, 8, 19, screen::NormalAttr));
}

TEST_F(ScreenTextTest, DrawRuleFillsCountCells) {
  screen::DrawRule(1, 24, screen::NormalAttr, 80, 196);
  EXPECT_EQ(RowText(24), std::string(80, char(196)));
  EXPECT_TRUE(RowHasAttr(24, 1, 80, screen::NormalAttr));
  // The neighbouring rows must keep their attribute: a rule of 80 cells ends exactly at the edge
  // and does not run on.
  EXPECT_TRUE(RowHasAttr(23, 1, 80, platform::StartAttr));
  EXPECT_TRUE(RowHasAttr(25, 1, 80, platform::StartAttr));
  // A count of zero writes nothing, unlike RepeatChar, which takes zero as one.
  screen::DrawRule(1, 3, screen::NormalAttr, 0, 196);
  EXPECT_TRUE(RowHasAttr(3, 1, 80, platform::StartAttr));
}

TEST_F(ScreenTextTest, CursorShapesFollowTheDisplay) {
  screen::CursorOn();
  EXPECT_EQ(platform::CursorShape.start, 6);
  EXPECT_TRUE(platform::CursorVisible());
  screen::CursorOff();
  EXPECT_FALSE(platform::CursorVisible());
  backend->colours = false;
  EXPECT_TRUE(screen::IsMonochrome());
  screen::CursorOn();
  EXPECT_EQ(platform::CursorShape.start, 11);
  EXPECT_EQ(platform::CursorShape.end, 12);
}

}  // namespace
