// Boxes, fills and direct writes, and the adapter found at start.
#include "screen/direct_video.h"

#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;

// Each test starts from a fresh program, draws through the screen routines and reads the cells
// back. The backend belongs to the support code; the fixture just keeps its address, so that a
// test can change the simulated display.
class DirectVideoTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  platform::MemoryBackend* backend;
};

TEST_F(DirectVideoTest, MakeAttrMasksNothing) {
  EXPECT_EQ(screen::MakeAttr(15, 1), 0x1F);
  EXPECT_EQ(screen::MakeAttr(14, 4), 0x4E);
  // Nothing is cut to its half of the byte: background 8 sets the top bit, and foreground 17,
  // which is 0x11, spills into the background half.
  EXPECT_EQ(screen::MakeAttr(7, 8), 0x87);
  EXPECT_EQ(screen::MakeAttr(17, 0), 0x11);
}

TEST_F(DirectVideoTest, RepeatCharTakesCountsOutsideOneToEightyAsOne) {
  EXPECT_EQ(screen::RepeatChar(0, 'x'), "x");
  EXPECT_EQ(screen::RepeatChar(81, 'x'), "x");
  EXPECT_EQ(screen::RepeatChar(-3, 'x'), "x");
  EXPECT_EQ(screen::RepeatChar(80, 'x'), std::string(80, 'x'));
}

TEST_F(DirectVideoTest, WriteDirectRunsOnIntoTheNextRow) {
  screen::WriteDirect(79, 1, 0x70, "abc");
  // RowText takes the row first and then the columns, while CellChar and CellAttr take the column
  // first. Columns 79 and 80 hold "ab", and the c lands in column 1 of row 2.
  EXPECT_EQ(RowText(1, 79, 80), "ab");
  EXPECT_EQ(platform::CellChar(1, 2), 'c');
  EXPECT_EQ(platform::CellAttr(1, 2), 0x70);
  screen::WriteDirect(79, 25, 0x70, "abc");  // the cell after the screen is dropped
  EXPECT_EQ(RowText(25, 79, 80), "ab");
}

TEST_F(DirectVideoTest, FillAreaStopsAtColumnEightyAndAZeroWidthIsOneBlank) {
  // The x's make the blanks that FillArea writes visible, since an untouched cell is blank too.
  screen::DrawRule(1, 5, 0x07, 80, 'x');
  screen::DrawRule(1, 6, 0x07, 80, 'x');
  // The right edge of 100 is cut to 80, which leaves 11 blanks from column 70. The x at the start
  // of row 6 shows that the rest did not run on.
  screen::FillArea(70, 5, 100, 5, 0, 7);
  EXPECT_EQ(RowText(5, 69, 80), "x" + std::string(11, ' '));
  EXPECT_TRUE(RowHasAttr(5, 70, 80, 0x70));
  EXPECT_EQ(platform::CellChar(1, 6), 'x');
  // Right edge 9 against left edge 10 is a width of zero, yet column 10 is blanked.
  screen::FillArea(10, 6, 9, 6, 0, 7);
  EXPECT_EQ(RowText(6, 9, 11), "x x");
}

TEST_F(DirectVideoTest, FramesDrawTheirStyleCharacters) {
  struct Case {
    screen::BoxStyle style;
    std::string top, side, bottom;
  };
  // Styles 1 to 4 select line-drawing sets. 219 is 0xDB and is itself the character drawn on all
  // sides, while 0 comes out as blanks.
  const Case cases[] = {
      {1, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
      {2, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
      {3, "\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD"},
      {4, "\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE"},
      {0, "    ", "    ", "    "},
      {219, "\xDB\xDB\xDB\xDB", "\xDB  \xDB", "\xDB\xDB\xDB\xDB"},
  };
  for (const Case& c : cases) {
    // Without clearing, the frame of the case before could satisfy the checks.
    platform::ResetScreenMemory();
    screen::DrawBox(10, 5, 13, 7, 4, 7, c.style);
    EXPECT_EQ(RowText(5, 10, 13), c.top) << c.style;
    EXPECT_EQ(RowText(6, 10, 13), c.side) << c.style;
    EXPECT_EQ(RowText(7, 10, 13), c.bottom) << c.style;
    EXPECT_TRUE(RowHasAttr(6, 10, 13, 0x74));
  }
}

// Columns 10 and 11 are both corners, so no horizontal piece fits between them, and column 12 must
// stay blank.
TEST_F(DirectVideoTest, ATwoColumnFrameShowsOnlyCornersAndSides) {
  screen::DrawFrame(10, 5, 11, 7, 4, 7, 1);
  EXPECT_EQ(RowText(5, 10, 12), "\xDA\xBF ");
  EXPECT_EQ(RowText(7, 10, 12), "\xC0\xD9 ");
}

// Rows 5 and 6 are both border, so there is no inside. The bottom border must survive the fill,
// and the x in column 21 shows that nothing ran past the right edge.
TEST_F(DirectVideoTest, ABoxTwoRowsHighFillsNothing) {
  screen::DrawRule(1, 6, 0x07, 80, 'x');
  screen::DrawBox(10, 5, 20, 6, 4, 7, 1);
  EXPECT_EQ(RowText(6, 10, 12), "\xC0\xC4\xC4");
  EXPECT_EQ(platform::CellChar(21, 6), 'x');
}

TEST_F(DirectVideoTest, StartUpFindsTheDisplay) {
  screen::InitDirectVideo();
  EXPECT_EQ(screen::DirectVideo.VideoSegment, screen::ColourSegment);
  EXPECT_EQ(screen::DirectVideo.VideoMode, 3);

  // The second start-up must look at the display again and replace the values found by the first.
  backend->colours = false;
  screen::InitDirectVideo();
  EXPECT_EQ(screen::DirectVideo.VideoSegment, screen::MonochromeSegment);
  EXPECT_EQ(screen::DirectVideo.VideoMode, 7);
}

}  // namespace
