// The picker's moves, its key loop and SelectFile over real directories.
#include "picker/picker_navigation.h"

#include "picker_fixture.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/keys.h"
#include "platform/pc/screen_memory.h"
#include "support/ordinary_user.h"
#include "support/screen_assertions.h"

namespace {

using picker_testing::PickerFixture;
using platform::ScanDown;
using platform::ScanLeft;
using platform::ScanPgDn;
using platform::ScanPgUp;
using platform::ScanRight;
using platform::ScanUp;

// Drives the picker at two levels. The first tests call the moves directly on a page filled by
// hand; the later ones run SelectFile over real directories. Keys and mouse reports are queued
// before the call, because the run reads them without waiting for the test. When they run out,
// ScriptExhausted ends the run and leaves the context as it stood, so a test can look at the page
// halfway and go on with RunPicker.
class PickerMovesTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    UseEntryPointLayout();
    context.Dir = root;
    picker::DrawPickerBox(context);
  }
  picker::PickerPage& page() { return context.Page; }
  // Fills the slots without a search, so a test picks the shape of the page and the names E1, E2
  // and so on tell which entry was drawn.
  void Fill(int count) {
    page().EntryCount = static_cast<std::uint8_t>(count);
    for (int k = 1; k <= count; ++k)
      picker::EntryAt(context, k).EntryName.Assign("E" + std::to_string(k));
  }
};

using Move = void (*)(picker::PickerContext&);

TEST_F(PickerMovesTest, TheMovesOnAPageOfTwentyThreeEntriesInFiveColumns) {
  // Rows 1 to 4 full, row 5 holding 21, 22 and 23.
  struct Case {
    const char* name;
    Move move;
    int from, to;
  };
  // MoveUp from the top of a column goes to the bottom of the column before, and MoveDown from the
  // bottom to the top of the next: 3 goes up to 22, and 22 down to 3. Column 5 ends at 20, so 1
  // goes up to 20. The nudges stop at the edges: 20 stays put since 25 does not exist, and 5 stays
  // since it ends its row.
  const Case cases[] = {
      {"MoveUp", picker::MoveUp, 1, 20},          {"MoveUp", picker::MoveUp, 3, 22},
      {"MoveUp", picker::MoveUp, 7, 2},           {"MoveDown", picker::MoveDown, 22, 3},
      {"MoveDown", picker::MoveDown, 23, 4},      {"MoveDown", picker::MoveDown, 20, 1},
      {"MoveDown", picker::MoveDown, 2, 7},       {"MoveLeft", picker::MoveLeft, 1, 23},
      {"MoveLeft", picker::MoveLeft, 6, 5},       {"MoveRight", picker::MoveRight, 23, 1},
      {"MoveRight", picker::MoveRight, 5, 6},     {"NudgeUp", picker::NudgeUp, 7, 2},
      {"NudgeUp", picker::NudgeUp, 4, 4},         {"NudgeDown", picker::NudgeDown, 2, 7},
      {"NudgeDown", picker::NudgeDown, 20, 20},   {"NudgeLeft", picker::NudgeLeft, 7, 6},
      {"NudgeLeft", picker::NudgeLeft, 6, 6},     {"NudgeRight", picker::NudgeRight, 6, 7},
      {"NudgeRight", picker::NudgeRight, 23, 23}, {"NudgeRight", picker::NudgeRight, 5, 5},
  };
  Fill(23);
  for (const Case& c : cases) {
    page().CurrentEntry = static_cast<std::uint8_t>(c.from);
    // Cleared before each move, so that the flag afterwards tells whether this move drew anything.
    platform::ScreenMemory.dirty = false;
    c.move(context);
    EXPECT_EQ(page().CurrentEntry, c.to) << c.name << " from " << c.from;
    // Arrow keys redraw always; mouse moves only when they move.
    bool nudge = std::string_view(c.name).substr(0, 5) == "Nudge";
    EXPECT_EQ(platform::ScreenMemory.dirty, !nudge || c.from != c.to) << c.name << c.from;
  }
}

TEST_F(PickerMovesTest, WithThreeEntriesInFiveColumnsTheArrowsWrapPastEmptyColumns) {
  Fill(3);
  page().CurrentEntry = 1;
  // Columns 5 and 4 are empty, so going back from column 1 has to pass over both and stop at entry
  // 3; the move down crosses the same gap the other way.
  picker::MoveUp(context);
  EXPECT_EQ(page().CurrentEntry, 3);
  picker::MoveDown(context);
  EXPECT_EQ(page().CurrentEntry, 1);
}

TEST_F(PickerMovesTest, AMoveRedrawsTheOldCellNormalAndTheNewHighlighted) {
  Fill(23);
  picker::DrawPage(context);
  // The highlight starts on entry 2, so the move down ends on 7, right below it. The screen
  // positions that follow depend on this.
  ASSERT_EQ(page().CurrentEntry, 2);
  picker::MoveDown(context);
  const std::uint8_t normal = screen::MakeAttr(0, 7), high = screen::MakeAttr(15, 1);
  // Cells are 13 columns apart and the first name starts at column 9, so the second column's names
  // start at 22. The highlight also covers one cell on each side, hence 21 to 34 for the new
  // entry.
  EXPECT_TRUE(testing_support::RowHasAttr(7, 22, 33, normal));
  EXPECT_TRUE(testing_support::RowHasAttr(8, 21, 34, high));
  EXPECT_EQ(testing_support::RowText(8, 22, 23), "E7");
  EXPECT_NE(testing_support::RowText(6, 8, 72).find("E7"), std::string::npos);
}

// Unlike the moves' fixture, this one takes no page slots: SelectFile takes them itself and gives
// them back before it returns.
class SelectFileTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    screen::InitMouse();
    picker::SetPickerDefaults(settings);
    settings.PickerColumns = 5;
    settings.PickerRows = 8;
  }
  picker::PickerResult Select(std::string& dir, const char* mask = "*.*") {
    return picker::SelectFile(context, dir, mask);
  }
  static picker::PickerResult Chosen(std::string_view name) {
    return {picker::PickerOutcome::Chosen, picker::PickerText(name)};
  }
  // Escaped means the user left, while a result built by default means the picker never came up;
  // tests must keep the two apart.
  const picker::PickerResult Escaped{picker::PickerOutcome::Escaped, {}};
  const picker::PickerResult NotShown{};
  picker::PickerPage& page() { return context.Page; }
};

TEST_F(SelectFileTest, EnterChoosesTheHighlightedFileAndGivesItsBareName) {
  MakeFile("LETTER.TXT");
  std::string dir = root;
  backend->TypeKeys("\r");
  EXPECT_EQ(Select(dir), Chosen("LETTER.TXT"));
  EXPECT_EQ(dir, root);
  // No memory may stay in use and mouse reporting must be off again once SelectFile returns.
  EXPECT_EQ(platform::DynamicMemory.inUse, 0u);
  EXPECT_FALSE(backend->mouseReporting);
  EXPECT_EQ(platform::CellChar(7, 5), 218);  // the box stays on the screen
}

TEST_F(SelectFileTest, WalkingIntoASubdirectoryAndBack) {
  MakeDir("docs");
  MakeFile("docs/a.txt");
  std::string dir = root.substr(0, root.size() - 1);  // no final slash
  backend->TypeKeys("\r");                            // into docs
  TypeScan(ScanLeft);                                 // onto ".."
  backend->TypeKeys("\r");                            // back up: the highlight is on docs again
  backend->TypeKeys("\r");                            // into docs
  backend->TypeKeys("\r");                            // a.txt
  // Enter takes docs at once because ".." is entry 1 and the highlight starts on entry 2. Inside
  // docs it starts on a.txt for the same reason, so one step left reaches "..".
  EXPECT_EQ(Select(dir), Chosen("a.txt"));
  EXPECT_EQ(dir, root + "docs/");
  EXPECT_EQ(platform::GetCurrentDir() + "/", root + "docs/");
  // The title starts at column 8 and has 11 characters before the directory and 4 after it, which
  // gives the last column.
  EXPECT_EQ(testing_support::RowText(5, 8, 7 + 11 + dir.size() + 4), " Directory " + dir + "*.* ");
}

TEST_F(SelectFileTest, EnteringADirectoryListsEverythingWhateverTheMask) {
  MakeDir("SUB.DAT");
  MakeFile("SUB.DAT/notes.txt");
  MakeFile("NOTES.TXT");
  std::string dir = root;
  // Only SUB.DAT matches, not even "..": it is entry 1.
  backend->TypeKeys("\r");
  // The single Enter is used up on entering SUB.DAT, so the next read of a key throws and the page
  // inside can be looked at.
  EXPECT_THROW(Select(dir, "*.DAT"), platform::ScriptExhausted);
  EXPECT_EQ(context.Mask, "*.*");
  // The old mask would have matched neither ".." nor notes.txt, so a count of 2 shows that the
  // listing was made with the new one.
  EXPECT_EQ(page().EntryCount, 2);
  EXPECT_EQ(picker::EntryAt(context, 2).EntryName, "notes.txt");
}

TEST_F(SelectFileTest, EscapeAndTheRightButtonLeaveOnlyWhenAllowed) {
  MakeFile("LETTER.TXT");
  struct Case {
    bool allowed;
    bool rightButton;
  };
  for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    settings.PickerEscapeAllowed = c.allowed;
    // Makes Mouse queue the pointer's resting place ahead of the next report, as it does for a
    // first read.
    firstReport = true;
    if (c.rightButton)
      Mouse(0, 0, false, true);
    else
      backend->TypeKeys("\x1b");
    // Where leaving is not allowed, the run needs another way to end: Enter takes LETTER.TXT,
    // which shows that the earlier input was passed over.
    if (!c.allowed) backend->TypeKeys("\r");
    std::string dir = root;
    EXPECT_EQ(Select(dir), c.allowed ? Escaped : Chosen("LETTER.TXT"))
        << c.allowed << c.rightButton;
  }
}

TEST_F(SelectFileTest, OnAnEmptyPageOnlyLeavingDoesAnything) {
  std::string sub = MakeDir("sub");
  std::string dir = sub;
  TypeScan(ScanDown);
  TypeScan(ScanPgDn);
  backend->TypeKeys("\r");
  // No Escape is typed: Down, PgDn and Enter are the whole input, and the run must still end as
  // Escaped, since running out of keys would throw instead.
  EXPECT_EQ(Select(dir, "*.DAT"), Escaped);
  EXPECT_EQ(dir, sub);
}

TEST_F(SelectFileTest, TheMouseStepsTheHighlightAndTheLeftButtonChooses) {
  MakeFiles("f", 8);  // with "..", rows of 5 and 4
  std::vector<std::string> order = ListingOrder(root, "*.*");
  std::string dir = root;
  Mouse(0, 3);   // down: 2 -> 7
  Mouse(-3, 0);  // left: 6
  Mouse(5, 0);   // right: 7
  Mouse(0, -1);  // up: 2
  Mouse(0, -1);  // up at the top edge: stays
  Mouse(5, 0);   // right: 3
  Mouse(0, 0, true);
  // One read moves the highlight by one entry at most: 5 columns of travel take it from 6 to 7,
  // not further. The path is 2, 7, 6, 7, 2, 2, 3, and entry 3 is order[2].
  EXPECT_EQ(Select(dir), Chosen(order[2]));
  EXPECT_FALSE(backend->mouseReporting);
}

TEST_F(SelectFileTest, PagesTurnForwardAndBackAndStartOnTheSecondEntryInASubdirectory) {
  MakeFiles("f", 99);
  std::vector<std::string> order = ListingOrder(root, "*.*");
  std::string dir = root;
  TypeScan(ScanPgUp);     // on page 1: nothing
  TypeScan(ScanPgDn, 3);  // pages 2, 3, and no further
  TypeScan(ScanPgUp);     // page 2
  TypeScan(ScanRight);    // entry 3
  backend->TypeKeys("\r");
  // Page 2 starts at order[40] and its highlight on entry 2; the step right makes that entry 3,
  // two places after the page's first.
  EXPECT_EQ(Select(dir), Chosen(order[40 + 2]));
}

TEST_F(SelectFileTest, PageNumbersGoPastTwoHundredAndFiftyFive) {
  settings.PickerColumns = 4;
  settings.PickerRows = 1;
  MakeFiles("f", 1030);  // with "..", 258 pages of 4
  std::string dir = root;
  // From page 1, 255 steps lead to page 256, the first number that a byte cannot hold. Its first
  // entry has 255 pages of 4 before it, so it is order[1020].
  TypeScan(ScanPgDn, 255);
  EXPECT_THROW(Select(dir), platform::ScriptExhausted);
  EXPECT_EQ(page().PageNo, 256);
  std::vector<std::string> order = ListingOrder(root, "*.*");
  EXPECT_EQ(picker::EntryAt(context, 1).EntryName, order[255 * 4]);
  int column = settings.PickerLeft + 2;
  std::string shown = picker::EntryAt(context, 1).EntryName.Str();
  EXPECT_EQ(testing_support::RowText(7, column, column + static_cast<int>(shown.size()) - 1),
            shown);
  TypeScan(ScanPgUp);
  // The run that threw left its page and slots in the context, so RunPicker carries on from page
  // 256 with the one key just queued.
  EXPECT_THROW(picker::RunPicker(context), platform::ScriptExhausted);
  EXPECT_EQ(page().PageNo, 255);
  EXPECT_EQ(picker::EntryAt(context, 1).EntryName, order[254 * 4]);
}

TEST_F(SelectFileTest, ADirectoryThatCannotBeEnteredLeavesThePickerWhereItWas) {
  MakeDir("gone");
  MakeFiles("f", 50);
  std::vector<std::string> order = ListingOrder(root, "*.*");
  // The search order depends on the file system, so the place of "gone" is looked up, counted from
  // 1, and turned into a page and a number of steps.
  int k = static_cast<int>(std::find(order.begin(), order.end(), "gone") - order.begin()) + 1;
  std::string dir = root;
  if (k > 40) TypeScan(ScanPgDn);
  int onPage = k > 40 ? k - 40 : k;
  // The highlight starts on entry 2, so entry 6, for example, takes 4 steps.
  for (int i = 2; i < onPage; ++i) TypeScan(ScanRight);
  EXPECT_THROW(Select(dir), platform::ScriptExhausted);
  ASSERT_EQ(picker::EntryAt(context, page().CurrentEntry).EntryName, "gone");
  // Removed only after it was listed and highlighted, so the picker offers an entry that no longer
  // exists. Enter must then beep and change nothing, and the Escape after it ends the run.
  std::filesystem::remove(root + "gone");
  std::int16_t pageNo = page().PageNo;
  backend->TypeKeys("\r\x1b");
  EXPECT_EQ(picker::RunPicker(context), Escaped);
  EXPECT_EQ(page().PageNo, pageNo);
  EXPECT_EQ(picker::EntryAt(context, page().CurrentEntry).EntryName, "gone");
  EXPECT_EQ(context.Dir, root);
  EXPECT_EQ(backend->beeps, 1);
}

TEST_F(SelectFileTest, ADirectoryWithoutPermissionsIsNotEnteredOrShowsNothing) {
  namespace fs = std::filesystem;
  struct Case {
    fs::perms perms;
    bool entered;
  };
  // On a directory the execute right allows entering and the read right allows listing, so this
  // one can be entered but shows nothing, not even "..".
  const fs::perms enterOnly =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  for (Case c : {Case{fs::perms::none, false}, Case{enterOnly, true}}) {
    std::string locked = MakeDir("locked");
    fs::permissions(locked, c.perms);
    std::string dir = root;
    backend->TypeKeys("\r\x1b");  // the only other entry is ".."
    {
      testing_support::OrdinaryUser user;
      // Permission bits do not hold back the superuser, so without an ordinary user's rights both
      // cases would test nothing.
      if (!user.Restricted()) GTEST_SKIP() << "the superuser enters and reads every directory";
      EXPECT_EQ(Select(dir), Escaped);
    }
    EXPECT_EQ(dir, c.entered ? locked : root);
    if (c.entered) {
      EXPECT_EQ(page().EntryCount, 0);
    }
    EXPECT_EQ(backend->beeps, c.entered ? 0 : 1);
    // The backend keeps counting from one case to the next, so the beep of the refused case would
    // otherwise be counted in the next.
    backend->beeps = 0;
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove(locked);
    // The case that entered leaves the removed directory as the current one, so the test goes back
    // to root.
    platform::ChangeDir(root);
  }
}

TEST_F(SelectFileTest, AStartThatCannotBeEnteredOrTooLittleMemoryGivesNothingAndDrawsNothing) {
  std::string missing = root + "missing";
  EXPECT_EQ(Select(missing), NotShown);
  EXPECT_EQ(missing, root + "missing/");
  // Leaves PageSlotBytes() - 1 bytes free, one too few for the slots.
  void* hog = platform::TakeBlock(platform::FreeMemory() - picker::PageSlotBytes() + 1);
  std::string sub = MakeDir("sub");
  std::string dir = sub;
  EXPECT_EQ(Select(dir), NotShown);
  EXPECT_EQ(platform::GetCurrentDir() + "/", sub);  // entered all the same
  platform::GiveBlock(hog, 0);
  // A picker that was shown has its box corner in this cell; a blank there means that neither
  // attempt drew the box.
  EXPECT_EQ(platform::CellChar(7, 5), ' ');
}

}  // namespace
