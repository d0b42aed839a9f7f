// The picker's layout, texts and drawing on the in-memory screen.
#include "picker/picker_screen.h"

#include "picker_fixture.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "support/console_modes.h"
#include "support/screen_assertions.h"

namespace {

using picker_testing::PickerFixture;
using testing_support::RowHasAttr;
using testing_support::RowText;
using testing_support::ShownText;

constexpr char Blank = ' ';

TEST(PickerTextTest, PadTextAndCentreTextGiveExactlyTheWidth) {
  struct Case {
    const char* text;
    int width;
    const char* padded;
    const char* centred;
  };
  const Case cases[] = {
      {"abc", 7, "abc....", "..abc.."},
      {"abcd", 7, "abcd...", ".abcd.."},  // the odd spare goes right
      {"", 3, "...", "..."},
      {"abcdefgh", 5, "abcde", "bcdef"},  // one lost at the start, two at the end
      {"abcdefghi", 5, "abcde", "cdefg"},
      {"abc", 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picker::PadText(c.text, c.width, '.'), c.padded) << c.text << c.width;
    EXPECT_EQ(picker::CentreText(c.text, c.width, '.'), c.centred) << c.text << c.width;
  }
}

TEST(PickerLayoutTest, NormaliseLayoutCentresOnlyWhatIsOutOfRange) {
  struct Case {
    int columns, rows, left, top;
    bool info;
    int wantColumns, wantRows, wantLeft, wantTop;
  };
  const Case cases[] = {
      {5, 8, 15, 5, true, 5, 8, 7, 5},     // the program's own runs
      {4, 15, 15, 5, true, 4, 15, 15, 5},  // the start-up layout stays
      {2, 8, 7, 5, true, 4, 8, 7, 5},     {0, 8, 7, 5, true, 4, 8, 7, 5},
      {0, 8, 1, 5, false, 6, 8, 1, 5},    {7, 8, 7, 5, true, 6, 8, 1, 5},
      {1, 8, 30, 5, false, 1, 8, 30, 5},  {5, 0, 7, 1, true, 5, 22, 7, 1},
      {5, 0, 7, 1, false, 5, 23, 7, 1},   {5, 8, 0, 20, true, 5, 8, 7, 7},
      {4, 22, 15, 2, true, 4, 22, 15, 1},
  };
  for (const Case& c : cases) {
    picker::Settings = picker::PickerSettings{};
    picker::Settings.PickerColumns = static_cast<std::uint8_t>(c.columns);
    picker::Settings.PickerRows = static_cast<std::uint8_t>(c.rows);
    picker::Settings.PickerLeft = static_cast<std::uint8_t>(c.left);
    picker::Settings.PickerTop = static_cast<std::uint8_t>(c.top);
    picker::Settings.PickerShowInfo = c.info;
    picker::NormaliseLayout();
    EXPECT_EQ(picker::Settings.PickerColumns, c.wantColumns) << c.columns;
    EXPECT_EQ(picker::Settings.PickerRows, c.wantRows) << c.rows;
    EXPECT_EQ(picker::Settings.PickerLeft, c.wantLeft) << c.left;
    EXPECT_EQ(picker::Settings.PickerTop, c.wantTop) << c.top;
  }
}

class PickerScreenTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    UseEntryPointLayout();
  }
  void Show(const std::string& dir, const char* mask = "*.*") {
    picker::Context.Dir = dir;
    picker::Context.Mask = mask;
    picker::DrawPickerBox();
    picker::Context.Page.PageNo = 1;
    picker::ShowPage(picker::Context.Page, 1);
  }
  // A page of "..", then the two names, drawn in the box of root.
  static void DrawPageOf(const std::string& root, const std::string& second,
                         const std::string& third) {
    picker::PickerPage& page = picker::Context.Page;
    picker::Context.Dir = root;
    picker::DrawPickerBox();
    page.EntryCount = 3;
    picker::EntryAt(page, 1).EntryName = "..";
    picker::EntryAt(page, 1).EntryAttr = platform::AttrDirectory;
    picker::EntryAt(page, 2).EntryName.Assign(second);
    picker::EntryAt(page, 3).EntryName.Assign(third);
    picker::DrawPage(page);
  }
  static std::uint8_t Attr(int fore, int back) { return screen::MakeAttr(fore, back); }
  static std::string Cells(int count, std::uint8_t ch) { return std::string(count, char(ch)); }
};

TEST_F(PickerScreenTest, TheBoxTitleEntriesAndFooterTakeTheirPlacesAndColours) {
  MakeDir("docs");
  MakeFile("letter.txt", "1234");
  Show(root);
  // Box: columns 7..74, rows 5..15, red on light grey, single line.
  EXPECT_EQ(platform::CellChar(7, 5), 218);
  EXPECT_EQ(platform::CellChar(74, 5), 191);
  EXPECT_EQ(platform::CellChar(7, 15), 192);
  EXPECT_EQ(platform::CellChar(74, 15), 217);
  EXPECT_EQ(platform::CellChar(7, 10), 179);
  EXPECT_EQ(platform::CellChar(6, 10), Blank);
  EXPECT_EQ(platform::CellChar(75, 10), Blank);
  // Title.
  std::string title = " Directory " + root + "*.* ";
  EXPECT_EQ(RowText(5, 8, 7 + title.size()), title);
  EXPECT_TRUE(RowHasAttr(5, 7, 74, Attr(4, 7)));
  EXPECT_EQ(platform::CellChar(8 + title.size(), 5), 196);
  // Entries on rows 7..14 from columns 8, 21, 34, 47, 60; ".." first, highlight on entry 2.
  std::vector<std::string> order = ListingOrder(root, "*.*");
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "..");
  EXPECT_EQ(RowText(7, 8, 21), " ..           ");
  EXPECT_TRUE(RowHasAttr(7, 8, 20, Attr(14, 7)));
  EXPECT_EQ(RowText(7, 21, 34), " " + picker::PadText(order[1], 13, Blank).Str());
  EXPECT_TRUE(RowHasAttr(7, 21, 34, Attr(15, 1)));
  EXPECT_EQ(RowText(7, 34, 34 + order[2].size()), " " + order[2]);
  EXPECT_EQ(picker::Context.Page.CurrentEntry, 2);
  // Information line on row 6 about entry 2, white on light grey.
  const picker::PickerEntry& second = picker::EntryAt(picker::Context.Page, 2);
  EXPECT_EQ(RowText(6, 8, 72), picker::CentreText(picker::EntryInfoText(second), 65, Blank));
  EXPECT_TRUE(RowHasAttr(6, 8, 72, Attr(15, 7)));
  // Footer.
  std::string footer = " Press [ESC] to quit, \x11\xD9 to select ";
  EXPECT_EQ(footer.size(), 35u);
  EXPECT_EQ(RowText(15, 8, 42), footer);
  EXPECT_EQ(platform::CellChar(43, 15), 196);
}

// Reading a large directory takes long: the message is on the terminal meanwhile.
TEST_F(PickerScreenTest, TheReadingMessageIsShownBeforeTheDirectoryIsRead) {
  MakeFile("letter.txt", "1234");
  std::vector<std::string> shownTitles;
  backend->onPresent = [&] { shownTitles.push_back(RowText(5, 8, 27)); };
  Show(root);
  EXPECT_EQ(shownTitles, std::vector<std::string>{std::string(picker::ReadingMessage)});
}

TEST_F(PickerScreenTest, TheInformationLineDescribesFilesAndDirectories) {
  MakeDir("docs");
  MakeFile("letter.txt", "1234");
  SetChangeTime("letter.txt", 1987, 3, 5, 9, 5);
  picker::Context.Dir = root;
  picker::Context.Page.PageNo = 1;
  picker::LoadPage(picker::Context.Page, 1);
  for (int k = 1; k <= picker::Context.Page.EntryCount; ++k) {
    const picker::PickerEntry& entry = picker::EntryAt(picker::Context.Page, k);
    std::string expected = entry.EntryName == ".."     ? "Directory " + picker::ParentOf(root)
                           : entry.EntryName == "docs" ? "Directory " + root + "docs"
                                                       : "letter.txt  1234  3-5-87  9:5";
    EXPECT_EQ(picker::EntryInfoText(entry), expected);
  }
}

TEST_F(PickerScreenTest, AnEmptyPageShowsNoFilesAndTheFooterWithoutTheHint) {
  std::string sub = MakeDir("sub");
  Show(sub, "*.DAT");
  EXPECT_EQ(picker::Context.Page.EntryCount, 0);
  EXPECT_EQ(RowText(6, 8, 74), Cells(27, Blank) + "No File(s)" + Cells(29, Blank) + char(179));
  EXPECT_TRUE(RowHasAttr(6, 8, 72, Attr(15, 7)));
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(RowText(row, 8, 73), Cells(66, Blank)) << row;
  EXPECT_EQ(RowText(15, 8, 28), " Press [ESC] to quit" + std::string(1, char(196)));
}

TEST_F(PickerScreenTest, ALongDirectoryGivesTheShortTitleOverTheDoubleLine) {
  std::string deep = MakeDir(std::string(30, 'a') + "/" + std::string(30, 'b'));
  Show(deep);
  EXPECT_EQ(RowText(5, 8, 12), " *.* ");
  EXPECT_EQ(RowText(5, 13, 27), Cells(15, 205));
  EXPECT_EQ(RowText(5, 28, 73), Cells(46, 196));
}

TEST_F(PickerScreenTest, ATitleThatWouldRunOverTheFrameStopsAtIt) {
  // Passes the length test yet is longer than the frame.
  std::string dir = MakeDir(std::string(61 - root.size(), 'c'));
  ASSERT_LT(dir.size() + 4, 67u);
  Show(dir);
  EXPECT_EQ(RowText(5, 8, 18), " Directory ");
  EXPECT_EQ(platform::CellChar(74, 5), 191);
  EXPECT_EQ(platform::CellChar(75, 5), Blank);
  EXPECT_EQ(platform::CellChar(1, 6), Blank);
}

TEST_F(PickerScreenTest, ALongNameShowsItsFirstTwelveBytesAndAMarkAndWholeOnTheInfoLine) {
  const std::string name = "a-rather-long-file-name.txt";
  DrawPageOf(root, name, "short");
  picker::PickerPage& page = picker::Context.Page;
  const std::string cell = " " + name.substr(0, 12) + char(picker::LongNameMark);
  EXPECT_EQ(RowText(7, 21, 34), cell);
  EXPECT_TRUE(RowHasAttr(7, 21, 34, Attr(15, 1)));
  EXPECT_NE(RowText(6, 8, 72).find(name), std::string::npos);
  // Its right neighbour highlighted, then the first entry: the mark stays in normal colours.
  for (int k : {3, 1}) {
    picker::DrawEntry(page.CurrentEntry, page);
    page.CurrentEntry = static_cast<std::uint8_t>(k);
    picker::DrawCurrentEntry(k, page);
    EXPECT_EQ(platform::CellChar(34, 7), picker::LongNameMark) << k;
    EXPECT_EQ(platform::CellAttr(34, 7), Attr(0, 7)) << k;
  }
  EXPECT_TRUE(RowHasAttr(7, 35, 47, Attr(0, 7)));
  EXPECT_EQ(RowText(7, 21, 34), cell);
  EXPECT_TRUE(RowHasAttr(7, 22, 34, Attr(0, 7)));  // column 21 is under entry 1's highlight
  EXPECT_EQ(RowText(7, 35, 40), "short ");
}

TEST_F(PickerScreenTest, UtfEightNamesTakeACellACharacterAndAreCutAtOne) {
  testing_support::UseConsole(testing_support::Shown::LinuxUtf8);
  const std::string resume = "r\xC3\xA9sum\xC3\xA9s-\xC3\xA9t\xC3\xA9-2026.txt";
  DrawPageOf(root, resume, "caf\xC3\xA9.txt");
  EXPECT_EQ(ShownText(7, 21, 34), " résumés-été-»");
  EXPECT_EQ(ShownText(7, 35, 47), "café.txt     ");
  // The information line is centred by the columns the name takes.
  std::string info = picker::EntryInfoText(picker::EntryAt(picker::Context.Page, 2));
  std::size_t columns = platform::ColumnsOf(info), before = (65 - columns) / 2;
  EXPECT_EQ(ShownText(6, 8, 72), std::string(before, ' ') + "résumés-été-2026.txt" +
                                     info.substr(resume.size()) +
                                     std::string(65 - columns - before, ' '));
}

TEST_F(PickerScreenTest, AMonochromeDisplayGetsTheMonochromeColours) {
  backend->colours = false;
  screen::InitDirectVideo();
  picker::SetPickerDefaults();
  EXPECT_EQ(screen::MouseInput.MouseThreshold, 3);
  picker::Settings.PickerColumns = 5;
  picker::Settings.PickerRows = 8;
  picker::NormaliseLayout();
  MakeFile("letter.txt");
  Show(root);
  EXPECT_EQ(platform::CellAttr(7, 5), Attr(15, 0));
  EXPECT_EQ(platform::CellAttr(9, 7), Attr(7, 0));   // ".."
  EXPECT_EQ(platform::CellAttr(22, 7), Attr(0, 7));  // the highlight
  // Black on the box's black would hide the information line: it is shown as the highlight.
  EXPECT_EQ(platform::CellAttr(8, 6), Attr(0, 7));
}

TEST_F(PickerScreenTest, ASixColumnBoxEndsOnTheScreensLastColumn) {
  picker::Settings.PickerColumns = 6;
  picker::Settings.PickerShowInfo = false;
  picker::NormaliseLayout();
  MakeFiles("f", 10);
  platform::StoreCell(1, 15, 'x', 0x07);  // under the box, where a write past column 80 lands
  Show(root);
  EXPECT_EQ(picker::Settings.PickerLeft, 1);
  EXPECT_EQ(platform::CellChar(1, 5), 218);
  EXPECT_EQ(platform::CellChar(80, 5), 191);
  EXPECT_EQ(platform::CellChar(80, 6), 179);
  EXPECT_EQ(platform::CellChar(80, 14), 217);
  EXPECT_EQ(platform::CellChar(1, 15), 'x');
}

}  // namespace
