// The application shell: title, frame, main menu, message routines, O/S and Quit.
#include "shell/shell.h"

#include <gtest/gtest.h>

#include "picker/picker_fixture.h"
#include "platform/pc/bios.h"
#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "screen/direct_video.h"
#include "screen/frame_screen.h"
#include "screen/menu.h"
#include "screen/mouse_input.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;
using testing_support::TrimmedRow;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  void StartAtMainMenu() {
    shell::BuildMenus();
    screen::DrawFrameScreen();
  }
  int RunProgram(const std::string& keys) {
    backend->TypeKeys(keys);
    return shell::RunWordwarden();
  }
  platform::MemoryBackend* backend;
};

TEST_F(ShellTest, TheTitleScreenWaitsItsPauseAndTakesAKeyPressedMeanwhile) {
  backend->TypeKeys("x", 1'000'000);
  shell::ShowTitle();
  EXPECT_EQ(RowText(8, 30, 49), "Wordwarden   Ver .90");
  EXPECT_TRUE(RowHasAttr(8, 30, 49, screen::AccentAttr));
  EXPECT_EQ(TrimmedRow(11).substr(24), "An Interactive Dictionary from");
  for (int row : {12, 15, 16}) EXPECT_FALSE(TrimmedRow(row).empty()) << row;
  EXPECT_EQ(backend->KeysLeft(), 0u);
  EXPECT_LT(backend->clockMicroseconds, 1'000'000u + 2 * backend->pollMicroseconds);
}

TEST_F(ShellTest, TheMainMenuOpensOnScanWithItsItemsFromColumnTwenty) {
  StartAtMainMenu();
  backend->TypeKeys(std::string("\0H", 2));  // Up: wraps to Quit, then the script ends
  EXPECT_THROW(screen::MenuRun(shell::Shell.MainMenu), platform::ScriptExhausted);
  EXPECT_EQ(RowText(10, 20, 59), "Scan  -  Scan with the master dictionary");
  EXPECT_EQ(RowText(12, 20, 55), "User  -  Scan with a user dictionary");
  EXPECT_EQ(RowText(14, 20, 45), "O/S   -  Execute DOS shell");
  EXPECT_EQ(RowText(16, 20, 53), "Quit  -  Exit Wordwarden   Ver .90");
  EXPECT_TRUE(RowHasAttr(16, 20, 53, screen::HighlightAttr));
  EXPECT_EQ(platform::CellAttr(20, 10), screen::AccentAttr);
  EXPECT_TRUE(RowHasAttr(10, 21, 59, screen::NormalAttr));
}

TEST_F(ShellTest, QuitLeavesTheExitMessageAndCodeZero) {
  EXPECT_EQ(RunProgram("xq"), 0);  // x ends the title pause
  EXPECT_EQ(TrimmedRow(1), "Now exiting Wordwarden   Ver .90");
  EXPECT_TRUE(RowHasAttr(1, 1, 32, 0x0F));  // written at high intensity
  EXPECT_EQ(TrimmedRow(2), "");
  EXPECT_EQ(TrimmedRow(24), "");
  EXPECT_EQ(platform::Console.row, 3);
  EXPECT_EQ(platform::Console.column, 1);
  EXPECT_EQ(platform::Console.attr, 0x07);
  EXPECT_TRUE(platform::CursorVisible());
}

TEST_F(ShellTest, TheTitleKeyDoesNotActOnTheMainMenu) {
  // A Q during the title would quit at once if it reached the menu.
  backend->TypeKeys("q", 1000);
  backend->TypeKeys("Q", 3'000'000);
  EXPECT_EQ(shell::RunWordwarden(), 0);
  EXPECT_GE(backend->clockMicroseconds, 3'000'000u);
}

TEST_F(ShellTest, OsRunsTheShellAndComesBackWithOsHighlighted) {
  std::string row1DuringShell;
  bool cursorDuringShell = false;
  backend->duringProgram = [&] {
    row1DuringShell = TrimmedRow(1);
    cursorDuringShell = platform::CursorVisible();
  };
  ::setenv("SHELL", "/bin/bash", 1);
  EXPECT_THROW(RunProgram("xo"), platform::ScriptExhausted);  // back at the main menu
  ASSERT_EQ(backend->programsRun.size(), 1u);
  EXPECT_EQ(backend->programsRun[0].path, "/bin/bash");
  EXPECT_EQ(backend->programsRun[0].commandLine, "");
  EXPECT_EQ(row1DuringShell, "Type EXIT at the prompt to return to Wordwarden   Ver .90");
  EXPECT_TRUE(cursorDuringShell);
  EXPECT_FALSE(platform::CursorVisible());
  EXPECT_EQ(RowText(1, 30, 49), "Wordwarden   Ver .90");
  EXPECT_TRUE(RowHasAttr(14, 20, 45, screen::HighlightAttr));
  EXPECT_EQ(platform::Console.top, 3);
  EXPECT_EQ(platform::Console.attr & platform::IntensityBit, 0);
}

TEST_F(ShellTest, AShellThatCannotStartReportsNothing) {
  backend->programStarts = false;
  ::setenv("SHELL", "relative/not-a-path", 1);
  EXPECT_THROW(RunProgram("xo"), platform::ScriptExhausted);
  EXPECT_EQ(backend->programsRun.at(0).path, "/bin/sh");
  EXPECT_EQ(RowText(25, 15, 63), screen::StatusLine);
  EXPECT_TRUE(RowHasAttr(14, 20, 45, screen::HighlightAttr));
}

TEST_F(ShellTest, ScanLeftWithoutADocumentChecksNothingAndSetsTheMasterDictionary) {
  shell::Shell.DictionaryPath = "OTHER.DAT";
  EXPECT_THROW(RunProgram("xs\x1b"), platform::ScriptExhausted);
  EXPECT_TRUE(shell::Shell.DocumentPath.empty());
  EXPECT_EQ(shell::Shell.DictionaryPath, "DICT.DAT");
  EXPECT_TRUE(RowHasAttr(10, 20, 59, screen::HighlightAttr));
}

TEST_F(ShellTest, UserLeftWithoutADocumentKeepsTheDictionaryPath) {
  shell::Shell.DictionaryPath = "OTHER.DAT";
  EXPECT_THROW(RunProgram("xu\x1b"), platform::ScriptExhausted);
  EXPECT_EQ(shell::Shell.DictionaryPath, "OTHER.DAT");
  EXPECT_TRUE(RowHasAttr(12, 20, 55, screen::HighlightAttr));
}

// Scan with a user dictionary from the shell's side: both pickers in turn, over real files.
class ShellPickerTest : public picker_testing::PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    StartInRootWithinTheFrame();
  }
};

TEST_F(ShellPickerTest, UserPicksADocumentAndThenFindsNoDictionaryToPick) {
  MakeFile("letter.txt");
  MakeFile("dicts.txt");
  MakeDir("dicts");
  MakeFile("dicts/mine.dat");
  std::vector<std::string> order = ListingOrder(root, "*.*");
  int k = static_cast<int>(std::find(order.begin(), order.end(), "letter.txt") - order.begin()) + 1;
  for (int i = 2; i < k; ++i) backend->TypeExtended(platform::ScanRight);
  backend->TypeKeys("\r");
  // The dictionary picker: ".." does not match *.DAT, and neither does dicts.
  backend->TypeKeys("\r");
  shell::ScanWithUser();
  EXPECT_EQ(shell::Shell.DocumentPath, "letter.txt");
  EXPECT_EQ(shell::Shell.DictionaryPath, "");
}

struct StartCase {
  const char* name;
  std::string dictionary;  // as named on the command line
  std::string usedDictionary;
  int highlightedRow;
};

// A document named at start is checked at once, without the title or a picker, as Scan or
// User would check it; leaving its edit menu opens the main menu on that item.
TEST_F(ShellPickerTest, ADocumentNamedAtStartIsCheckedAtOnceAndTheMainMenuFollows) {
  MakeFile("letter.txt", "Teh cat\r\n");
  MakeFile("DICT.DAT", "CAT\r\n");
  MakeFile("MINE.DAT", "CAT\r\nTEH\r\n");
  const StartCase cases[] = {
      {"the master dictionary", "", "DICT.DAT", 10},
      {"a dictionary of the user's", root + "MINE.DAT", root + "MINE.DAT", 12},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    backend = &testing_support::FreshProgram();
    std::vector<std::string> menus;
    std::vector<bool> itemHighlighted;  // each time the main menu is shown
    backend->onPresent = [&] {
      std::string row = testing_support::TrimmedRow(10);
      if (row.empty()) return;
      menus.push_back(row.substr(row.find_first_not_of(' ')));
      if (menus.back().rfind("Scan  -", 0) == 0)
        itemHighlighted.push_back(
            testing_support::RowHasAttr(c.highlightedRow, 20, 40, screen::HighlightAttr));
    };
    // With MINE.DAT every word is known: no edit menu, straight back to the main menu.
    backend->TypeKeys(c.dictionary.empty() ? "qq" : "q");
    EXPECT_EQ(shell::RunWordwarden({root + "letter.txt", c.dictionary, {}}), 0);
    EXPECT_EQ(backend->KeysLeft(), 0u);
    EXPECT_EQ(shell::Shell.DocumentPath, root + "letter.txt");
    EXPECT_EQ(shell::Shell.DictionaryPath, c.usedDictionary);
    ASSERT_FALSE(menus.empty());
    EXPECT_NE(menus.front(), "Wordwarden   Ver .90");  // no title first
    EXPECT_EQ(std::count(menus.begin(), menus.end(), "Edit  -  Change misspelled words"),
              c.dictionary.empty() ? 1 : 0);
    ASSERT_FALSE(itemHighlighted.empty());
    EXPECT_TRUE(itemHighlighted.front());
    EXPECT_LT(backend->clockMicroseconds, 1'000'000u);  // no title pause
  }
}

}  // namespace
