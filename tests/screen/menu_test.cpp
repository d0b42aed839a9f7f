// The menu engine: moves, wrap or stop at the ends, hot keys, and what stays on the screen.
#include "screen/menu.h"

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;

// An extended key is a zero byte and a scan code. These arrays have no terminator, and read as C
// strings they would be empty, so they are passed through Ext.
constexpr char Up[] = {0, platform::ScanUp}, Down[] = {0, platform::ScanDown},
               Home[] = {0, platform::ScanHome}, End[] = {0, platform::ScanEnd},
               Left[] = {0, platform::ScanLeft}, F1[] = {0, platform::ScanF1};

// Appending views keeps the zero bytes inside the script.
std::string Keys(std::initializer_list<std::string_view> parts) {
  std::string keys;
  for (std::string_view part : parts) keys += part;
  return keys;
}
// A one-character literal also has two elements and would bring its terminator along as a key, so
// plain keys go into Keys without Ext.
std::string_view Ext(const char (&key)[2]) {
  return {key, 2};
}

// A test calls Build to fill the menu, then Run to play keys against it. The menu outlives a run,
// so a second run sees the choice left by the first.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    platform::ConsoleSetWindow(1, 3, 80, 23);
  }
  void Build(screen::MenuOptions options = {},
             std::initializer_list<const char*> texts = {"Alpha", "Beta", "Gamma", "Bravo"}) {
    // Starting the menu anew lets one test build it repeatedly: old items go and the choice
    // returns to 1. The default items stand at column 20, Alpha in row 10 to Bravo in row 13.
    screen::MenuInit(menu);
    screen::MenuSetOptions(menu, options);
    int row = 10;
    for (const char* text : texts) screen::MenuAddItem(20, row++, screen::NormalAttr, text, menu);
  }
  std::uint8_t Run(const std::string& keys) {
    backend->TypeKeys(keys);
    std::uint8_t chosen = screen::MenuRun(menu);
    // An empty queue shows that the run did not end before the last scripted key.
    EXPECT_EQ(backend->KeysLeft(), 0u);
    return chosen;
  }
  platform::MemoryBackend* backend;
  screen::Menu menu;
};

TEST_F(MenuTest, OptionsAreStoredNegatedAndHotKeysAreFirstCharacters) {
  Build();
  EXPECT_TRUE(menu.HotKeySelects);
  EXPECT_FALSE(menu.StopAtEnds);
  EXPECT_EQ(menu.HotKeys, "ABGB");
  EXPECT_EQ(menu.Count, 4);
  EXPECT_EQ(menu.Choice, 1);
}

TEST_F(MenuTest, KeysMoveTheChoice) {
  struct Case {
    bool wrapAround;
    std::string keys;
    int chosen;
  };
  // With four items, Up from the first gives 4 when wrapping and stays at 1 otherwise; Down from
  // the last gives 1 or stays at 4.
  const Case cases[] = {
      {true, Keys({Ext(Up), "\r"}), 4},
      {true, Keys({Ext(End), Ext(Down), "\r"}), 1},
      {false, Keys({Ext(Up), "\r"}), 1},
      {false, Keys({Ext(End), Ext(Down), "\r"}), 4},
      {true, Keys({Ext(End), Ext(Home), "\r"}), 1},
      {true, Keys({Ext(Down), Ext(Down), "\r"}), 3},
      // Escape, Tab, Backspace, function keys, Left and Right, and non-hot keys do nothing.
      {true, Keys({"\x1b\t\b", Ext(F1), Ext(Left), "x7\r"}), 1},
  };
  for (const Case& c : cases) {
    Build({.wrapAround = c.wrapAround});
    EXPECT_EQ(Run(c.keys), c.chosen) << c.keys;
  }
}

TEST_F(MenuTest, HotKeysIgnoreCaseAndPickTheFirstOfTwoItems) {
  Build();
  EXPECT_EQ(Run("g"), 3);
  // This run opens on Gamma, so a search going forward from the current item would find Bravo. The
  // search has to begin at the first item.
  EXPECT_EQ(Run("B"), 2);  // Beta, not Bravo
  EXPECT_EQ(Run("b"), 2);  // the current item's own hot key
}

TEST_F(MenuTest, AHotKeyOnlyMovesWhenItNeedsEnter) {
  Build({.hotKeyNeedsEnter = true});
  EXPECT_EQ(Run("G\r"), 3);
}

// The typed key matches without regard to case, but the item's first character is kept as written,
// so b does not reach "beta". Enter then returns the unmoved choice, 1.
TEST_F(MenuTest, ALowerCaseItemHasNoWorkingHotKey) {
  Build({}, {"Alpha", "beta"});
  EXPECT_EQ(Run("b\r"), 1);
}

TEST_F(MenuTest, TheNextRunOpensOnTheLastChoice) {
  Build();
  EXPECT_EQ(Run("G"), 3);
  backend->TypeKeys("\r");
  EXPECT_EQ(screen::MenuRun(menu), 3);
  // The first run ended without moving the highlight, so the second one must draw it on Gamma's
  // row.
  EXPECT_TRUE(RowHasAttr(12, 20, 24, screen::HighlightAttr));
}

TEST_F(MenuTest, TheScreenShowsItemsHotKeysAndTheHighlight) {
  Build();
  platform::StoreCell(5, 15, 'z', 0x07);  // inside the window: cleared
  platform::StoreCell(5, 2, 'z', 0x07);   // outside: kept
  backend->TypeKeys(Keys({Ext(Down), Ext(Down), "\r"}));
  screen::MenuRun(menu);
  EXPECT_EQ(platform::CellChar(5, 15), ' ');
  EXPECT_EQ(platform::CellChar(5, 2), 'z');
  EXPECT_EQ(RowText(10, 20, 24), "Alpha");
  // The first letter has the accent attribute on items that are not current. On the current item
  // the highlight covers that letter too.
  EXPECT_EQ(platform::CellAttr(20, 10), screen::AccentAttr);
  EXPECT_TRUE(RowHasAttr(10, 21, 24, screen::NormalAttr));
  EXPECT_TRUE(RowHasAttr(12, 20, 24, screen::HighlightAttr));
  EXPECT_EQ(platform::CellAttr(20, 11), screen::AccentAttr);
  // The run leaves the cursor at the window's top left corner, which is row 3 of the screen.
  EXPECT_EQ(platform::Console.column, 1);
  EXPECT_EQ(platform::Console.row, 3);
}

// The run returns 3 but does not redraw: Alpha stays highlighted, and Gamma's first letter keeps
// its accent.
TEST_F(MenuTest, AHotKeyThatEndsTheRunLeavesTheHighlightWhereItWas) {
  Build();
  Run("G");
  EXPECT_TRUE(RowHasAttr(10, 20, 24, screen::HighlightAttr));
  EXPECT_EQ(platform::CellAttr(20, 12), screen::AccentAttr);
}

}  // namespace
