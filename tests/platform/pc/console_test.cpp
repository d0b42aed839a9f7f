// The console's layout of flowing text in its window.
#include "platform/pc/console.h"

#include <gtest/gtest.h>

#include "platform/pc/keys.h"
#include "platform/pc/screen_memory.h"
#include "support/console_modes.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowText;
using testing_support::Shown;
using testing_support::TrimmedRow;
using testing_support::TrimmedShownText;

// Runs the console against a backend in memory: keys are queued beforehand, output is read back
// from screen cells, and beeps and delays are counted instead of carried out. SetUp starts a fresh
// program for each test, because window, cursor and attribute live in the shared
// platform::Console. Tests that depend on the kind of console choose it before they write or read.
// Window bounds and the cursor are in screen coordinates from 1, while ConsoleGoto counts from the
// window's corner.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  // Borrowed, not owned. It has to be set again whenever a test starts a new machine, or it would
  // still point to the earlier one.
  platform::MemoryBackend* backend;
};

TEST_F(ConsoleTest, StartsOnTheWholeScreenInTheAttributeUnderTheCursor) {
  // The cell is stored before ConsoleStart, which takes its attribute from the cell under the
  // cursor, here the top left one.
  platform::StoreCell(1, 1, 'x', 0x1E);
  platform::ConsoleStart();
  EXPECT_EQ(platform::Console.attr, 0x1E);
  EXPECT_EQ(platform::Console.left, 1);
  EXPECT_EQ(platform::Console.bottom, 25);
}

// After "ab" and CR, c overwrites a and leaves the cursor in column 2. LF goes down in that
// column, so d lands in column 2 of row 4, the tab glyph in 3 and x in 4; the backspace then lets
// y replace x.
TEST_F(ConsoleTest, ControlBytesMoveTheCursorAndOthersShowAsGlyphs) {
  testing_support::UseConsole(testing_support::Shown::PcConsole);
  platform::ConsoleSetWindow(1, 3, 80, 23);
  platform::ConsoleWrite(std::string_view("ab\rc\nd\x09\x07x\by"));
  EXPECT_EQ(TrimmedRow(3), "cb");
  // LF keeps the column, a tab is a glyph of one column, BEL only sounds, BS steps back.
  EXPECT_EQ(TrimmedRow(4), " d\x09y");
  EXPECT_EQ(backend->beeps, 1);
}

TEST_F(ConsoleTest, LineFeedAloneStartsALineOnlyInLinuxText) {
  struct Case {
    Shown shown;
    const char* rows[3];
  };
  const Case cases[] = {
      {Shown::PcConsole, {"ab", "  cd", "gf"}},
      {Shown::LinuxText, {"ab", "cd", "gf"}},
      {Shown::LinuxUtf8, {"ab", "cd", "gf"}},
  };
  for (const Case& c : cases) {
    // Each case gets a new machine, since text left by the previous one would show through in the
    // rows compared.
    backend = &platform::FreshMemoryMachine();
    testing_support::UseConsole(c.shown);
    platform::ConsoleSetWindow(1, 3, 80, 23);
    // On the PC console the first LF stays in column 3, so cd is indented by two. CR LF gives
    // column 1 everywhere, and the last CR lets g overwrite e, which leaves "gf".
    platform::ConsoleWrite(std::string_view("ab\ncd\r\nef\rg"));  // LF, CR LF, CR
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(TrimmedRow(3 + row), c.rows[row]) << static_cast<int>(c.shown) << " row " << row;
  }
}

TEST_F(ConsoleTest, BackspaceStopsAtTheWindowEdge) {
  // The window starts in column 5, so both backspaces have nowhere to go and x is written at the
  // edge.
  platform::ConsoleSetWindow(5, 3, 80, 23);
  platform::ConsoleWrite(std::string_view("\b\bx"));
  EXPECT_EQ(platform::CellChar(5, 3), 'x');
}

// The cursor is already on the next row after the 80th character, not held back until an 81st
// arrives.
TEST_F(ConsoleTest, WritingTheLastColumnWrapsAtOnce) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  platform::ConsoleWrite(std::string(80, 'a'));
  EXPECT_EQ(platform::Console.column, 1);
  EXPECT_EQ(platform::Console.row, 4);
}

TEST_F(ConsoleTest, LineFeedOnTheLastRowScrollsOnlyTheWindow) {
  platform::StoreCell(1, 1, 'T', 0x4E);
  platform::StoreCell(1, 24, 'F', 0x11);
  platform::ConsoleSetWindow(1, 3, 80, 23);
  // The window has 21 rows, 3 to 23. The line end after the 21st letter, U, is the first that
  // finds no row below, so the text moves up once: A is lost, B tops the window and row 23 is
  // blank. The cells in rows 1 and 24 show that nothing outside moved.
  for (int i = 0; i < 21; ++i) platform::ConsoleWriteLine(std::string(1, char('A' + i)));
  EXPECT_EQ(TrimmedRow(3), "B");
  EXPECT_EQ(TrimmedRow(22), "U");
  EXPECT_EQ(TrimmedRow(23), "");
  EXPECT_EQ(platform::CellChar(1, 1), 'T');
  EXPECT_EQ(platform::CellChar(1, 24), 'F');
}

TEST_F(ConsoleTest, ClearFillsTheWindowInTheCurrentAttributeAndHomesTheCursor) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  platform::Console.attr = 0x1F;
  platform::ConsoleGoto(10, 10);
  platform::ConsoleClear();
  EXPECT_EQ(platform::CellAttr(80, 23), 0x1F);
  EXPECT_EQ(platform::CellAttr(1, 2), platform::StartAttr);
  EXPECT_EQ(platform::Console.column, 1);
  EXPECT_EQ(platform::Console.row, 3);
}

// Window row 13 is screen row 3 + 13 - 1 = 15. Row 22 is one past the window's 21 rows, and the
// cursor stays where it was instead of moving to the nearest edge.
TEST_F(ConsoleTest, GotoCountsFromTheWindowAndIgnoresPlacesOutsideIt) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  platform::ConsoleGoto(5, 13);
  EXPECT_EQ(platform::Console.row, 15);
  platform::ConsoleGoto(5, 22);
  EXPECT_EQ(platform::Console.row, 15);
}

TEST_F(ConsoleTest, IntensityTogglesOnlyBitThree) {
  // Bit three is the brightness of the foreground: 0x11 + 0x08 = 0x19. The background in the high
  // half stays.
  platform::Console.attr = 0x11;
  platform::ConsoleHighIntensity();
  EXPECT_EQ(platform::Console.attr, 0x19);
  platform::ConsoleLowIntensity();
  EXPECT_EQ(platform::Console.attr, 0x11);
}

TEST_F(ConsoleTest, ReadLineEchoesEditsAndEndsTheRow) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  backend->TypeKeys("abx\b");
  backend->TypeExtended(platform::ScanLeft);  // an arrow key edits nothing
  backend->TypeKeys("c\r");
  EXPECT_EQ(platform::ConsoleReadLine(), "abc");
  EXPECT_EQ(TrimmedRow(3), "abc");
  EXPECT_EQ(platform::Console.row, 4);
  EXPECT_EQ(platform::Console.column, 1);
}

TEST_F(ConsoleTest, ReadLineInUtf8KeepsEachCharacterWhole) {
  testing_support::UseConsole(Shown::LinuxUtf8);
  platform::ConsoleSetWindow(1, 3, 80, 23);
  // The two backspaces have to take three bytes and then two. Removing single bytes would leave a
  // broken character in the line.
  backend->TypeKeys("na\xC3\xAF\xE2\x80\x99\b\b\xC3\xAF");  // Backspace takes ’ and ï whole
  backend->TypeExtended(134);      // F12: its scan code is no character's first byte
  backend->TypeKeys("ve \x82\r");  // a byte of code page 437 stands for its glyph
  EXPECT_EQ(platform::ConsoleReadLine(), "na\xC3\xAFve \xC3\xA9");
  EXPECT_EQ(TrimmedShownText(3), "naïve é");
}

TEST_F(ConsoleTest, ReadLineTakesAsManyCharactersAsThePcLineBuffer) {
  testing_support::UseConsole(Shown::LinuxUtf8);
  std::string e = "\xC3\xA9";
  std::string typed;
  // Three characters more than the limit are typed. They are dropped, yet the Enter behind them
  // still ends the line. The limit counts characters, so the result has twice as many bytes.
  for (std::size_t i = 0; i < platform::ConsoleLineLimit + 3; ++i) typed += e;
  backend->TypeKeys(typed + "\r");
  std::string line = platform::ConsoleReadLine();
  EXPECT_EQ(line.size(), 2 * platform::ConsoleLineLimit);
  EXPECT_EQ(platform::KeepCharacters(line, 60), typed.substr(0, 120));
}

// A character without a PC key byte is passed over, so n follows é directly. ConsoleKeyWaiting has
// to agree: with nothing but such a character queued it says no, or a caller would go on to read a
// key that does not come.
TEST_F(ConsoleTest, SingleKeysInUtf8AreThePcKeyBytes) {
  testing_support::UseConsole(Shown::LinuxUtf8);
  backend->TypeKeys("\xC3\xA9\xE2\x80\x99n");  // é, then ’ which code page 437 lacks
  EXPECT_EQ(platform::ConsoleReadKey(), 0x82);
  EXPECT_EQ(platform::ConsoleReadKey(), 'n');
  backend->TypeKeys("\xE2\x80\x99");
  EXPECT_FALSE(platform::ConsoleKeyWaiting());
  backend->TypeKeys("\xC3\xA9");
  EXPECT_TRUE(platform::ConsoleKeyWaiting());
  EXPECT_EQ(platform::ConsoleReadKey(), 0x82);
  backend->TypeExtended(134);
  EXPECT_TRUE(platform::ConsoleKeyWaiting());
  EXPECT_EQ(platform::ConsoleReadKey(), 0);
  EXPECT_EQ(platform::ConsoleReadKey(), 134);
}

// A control byte typed is line editing or nothing: stored, it would make names no one can type
// and end a saved document at a Ctrl-Z. Only the Tab is text; a line feed or a bell typed
// neither moves nor rings.
TEST_F(ConsoleTest, ReadLineStoresNoControlByteButTheTab) {
  for (Shown shown : {Shown::PcConsole, Shown::LinuxText, Shown::LinuxUtf8}) {
    // SetUp is called again for each console, so that row, beeps and queued keys start afresh.
    SetUp();
    SCOPED_TRACE(static_cast<int>(shown));
    testing_support::UseConsole(shown);
    platform::ConsoleSetWindow(1, 3, 80, 23);
    backend->TypeKeys("x\ty\x01\n\x07\x1b\x1a\x1f\x03z!\x7f\r");  // 127 is a Backspace
    EXPECT_EQ(platform::ConsoleReadLine(), "x\tyz");
    // The fifth cell is blank because the Backspace also removed the ! from the screen.
    EXPECT_EQ(RowText(3, 1, 5), "x\tyz ");
    EXPECT_EQ(platform::Console.row, 4);
    EXPECT_EQ(backend->beeps, 0);
  }
}

TEST_F(ConsoleTest, EscapeGivesUpALineOnlyWhereTheCallerSaysSo) {
  platform::ConsoleSetWindow(1, 3, 80, 23);
  // The literal is split because c and d are hexadecimal digits and would otherwise be read as
  // part of the escape. Both keys and Enter stay queued after the Escape, so the next call returns
  // them as a line of its own.
  backend->TypeKeys(
      "ab\x1b"
      "cd\r");
  EXPECT_EQ(platform::ConsoleReadLineOrEscape(), std::nullopt);
  EXPECT_EQ(platform::Console.row, 4);
  EXPECT_EQ(platform::Console.column, 1);
  EXPECT_EQ(platform::ConsoleReadLineOrEscape(), "cd");
  backend->TypeKeys(
      "ab\x1b"
      "cd\r");
  EXPECT_EQ(platform::ConsoleReadLine(), "abcd");
  EXPECT_EQ(backend->KeysLeft(), 0u);
}

TEST_F(ConsoleTest, ReadKeyGivesAnExtendedKeyAsZeroThenItsScanCode) {
  backend->TypeExtended(platform::ScanUp);
  EXPECT_EQ(platform::ConsoleReadKey(), 0);
  EXPECT_EQ(platform::ConsoleReadKey(), 72);
}

// 150 milliseconds are 150000 microseconds on the backend's clock, and the test does not wait for
// them.
TEST_F(ConsoleTest, DelayAdvancesOnlyTheVirtualClock) {
  platform::ConsoleDelay(150);
  EXPECT_EQ(backend->clockMicroseconds, 150000u);
}

}  // namespace
