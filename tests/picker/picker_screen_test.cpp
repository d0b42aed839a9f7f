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

// Checks the picker from its text helpers up to whole pages, by drawing into screen memory and
// reading characters and colours back. The drawing tests share the fixture's settings and context,
// which the picker calls read and update. Entries come either from files made under root, read by
// ShowPage, or from names set by hand and drawn by DrawPage. The helpers draw the box before the
// page, and a test that changes the layout passes it through NormaliseLayout before it draws.
// Columns and rows count from 1.
constexpr char Blank = ' ';

// Text longer than the width is cut, not let through: PadText drops the end, CentreText drops from
// both sides. A width of 0 gives an empty string.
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

// Five columns with the information line make a box of 68 cells. From left 15 it would end in
// column 82, so left becomes 7, while top 5 ends in row 15 and stays. Four columns need 55 cells,
// end in column 69 and keep left 15.
TEST(PickerLayoutTest, NormaliseLayoutCentresOnlyWhatIsOutOfRange) {
  struct Case {
    int columns, rows, left, top;
    bool info;
    int wantColumns, wantRows, wantLeft, wantTop;
  };
  // Zero rows become 22 with the information line and 23 without, since frame and line take 3 or 2
  // of the 25 screen rows. With the line fewer than 4 columns become 4; without it a single column
  // is kept and zero becomes 6. Top 20 would end in row 30 and becomes 7, which leaves 6 rows
  // above the box and 8 below.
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
    picker::PickerSettings settings;
    settings.PickerColumns = static_cast<std::uint8_t>(c.columns);
    settings.PickerRows = static_cast<std::uint8_t>(c.rows);
    settings.PickerLeft = static_cast<std::uint8_t>(c.left);
    settings.PickerTop = static_cast<std::uint8_t>(c.top);
    settings.PickerShowInfo = c.info;
    picker::NormaliseLayout(settings);
    EXPECT_EQ(settings.PickerColumns, c.wantColumns) << c.columns;
    EXPECT_EQ(settings.PickerRows, c.wantRows) << c.rows;
    EXPECT_EQ(settings.PickerLeft, c.wantLeft) << c.left;
    EXPECT_EQ(settings.PickerTop, c.wantTop) << c.top;
  }
}

class PickerScreenTest : public PickerFixture {
 protected:
  // The base set-up comes first, so that the layout chosen here is the one the tests start from.
  void SetUp() override {
    PickerFixture::SetUp();
    UseEntryPointLayout();
  }
  // The frame goes first: title and footer lie on its top and bottom rows, and a frame drawn later
  // would cover them.
  void Show(const std::string& dir, const char* mask = "*.*") {
    context.Dir = dir;
    context.Mask = mask;
    picker::DrawPickerBox(context);
    context.Page.PageNo = 1;
    picker::ShowPage(context, 1);
  }
  // A page of "..", then the two names, drawn in the box of root.
  void DrawPageOf(const std::string& root, const std::string& second, const std::string& third) {
    // The page is filled by hand, so no file of these names has to exist. EntryAt counts from 1,
    // and EntryCount has to cover the three entries before DrawPage runs.
    picker::PickerPage& page = context.Page;
    context.Dir = root;
    picker::DrawPickerBox(context);
    page.EntryCount = 3;
    picker::EntryAt(context, 1).EntryName = "..";
    picker::EntryAt(context, 1).EntryAttr = platform::AttrDirectory;
    picker::EntryAt(context, 2).EntryName.Assign(second);
    picker::EntryAt(context, 3).EntryName.Assign(third);
    picker::DrawPage(context);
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
  // The three are "..", docs and letter.txt; "." is not listed. The order of the last two is taken
  // from the listing itself, so the test does not depend on how the file system hands them out.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "..");
  EXPECT_EQ(RowText(7, 8, 21), " ..           ");
  // A name's cell is 14 wide, a blank and 13 for the name, but the columns start 13 apart, so
  // neighbours share one column. The colours of ".." are therefore checked up to 20: column 21 is
  // already under the highlight of entry 2, which reaches 34.
  EXPECT_TRUE(RowHasAttr(7, 8, 20, Attr(14, 7)));
  EXPECT_EQ(RowText(7, 21, 34), " " + picker::PadText(order[1], 13, Blank).Str());
  EXPECT_TRUE(RowHasAttr(7, 21, 34, Attr(15, 1)));
  EXPECT_EQ(RowText(7, 34, 34 + order[2].size()), " " + order[2]);
  EXPECT_EQ(context.Page.CurrentEntry, 2);
  // Information line on row 6 about entry 2, white on light grey.
  const picker::PickerEntry& second = picker::EntryAt(context, 2);
  // The text is centred in the 65 cells from 8 to 72, although the inside of the frame is 66 wide
  // and ends in column 73.
  EXPECT_EQ(RowText(6, 8, 72),
            picker::CentreText(picker::EntryInfoText(context, second), 65, Blank));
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
  // The hook copies the title row whenever the backend presents the screen. One copy is expected
  // for the whole of Show, and it holds the 20-cell message; the final title is drawn over it
  // later.
  backend->onPresent = [&] { shownTitles.push_back(RowText(5, 8, 27)); };
  Show(root);
  EXPECT_EQ(shownTitles, std::vector<std::string>{std::string(picker::ReadingMessage)});
}

TEST_F(PickerScreenTest, TheInformationLineDescribesFilesAndDirectories) {
  MakeDir("docs");
  MakeFile("letter.txt", "1234");
  SetChangeTime("letter.txt", 1987, 3, 5, 9, 5);
  context.Dir = root;
  context.Page.PageNo = 1;
  // LoadPage fills the page without drawing it. The expected text is picked by name, so the order
  // of the entries does not matter. Date and time carry no leading zeros: 5 March 1987 at 9:05
  // reads 3-5-87 and 9:5.
  picker::LoadPage(context, 1);
  for (int k = 1; k <= context.Page.EntryCount; ++k) {
    const picker::PickerEntry& entry = picker::EntryAt(context, k);
    std::string expected = entry.EntryName == ".."     ? "Directory " + picker::ParentOf(root)
                           : entry.EntryName == "docs" ? "Directory " + root + "docs"
                                                       : "letter.txt  1234  3-5-87  9:5";
    EXPECT_EQ(picker::EntryInfoText(context, entry), expected);
  }
}

// Even ".." fails the mask *.DAT, so the page has no entry. The 10 characters of the message,
// centred in 65 cells, get 27 blanks before and 28 after; the spare column 73 makes the 29 in
// front of the frame's bar.
TEST_F(PickerScreenTest, AnEmptyPageShowsNoFilesAndTheFooterWithoutTheHint) {
  std::string sub = MakeDir("sub");
  Show(sub, "*.DAT");
  EXPECT_EQ(context.Page.EntryCount, 0);
  EXPECT_EQ(RowText(6, 8, 74), Cells(27, Blank) + "No File(s)" + Cells(29, Blank) + char(179));
  EXPECT_TRUE(RowHasAttr(6, 8, 72, Attr(15, 7)));
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(RowText(row, 8, 73), Cells(66, Blank)) << row;
  EXPECT_EQ(RowText(15, 8, 28), " Press [ESC] to quit" + std::string(1, char(196)));
}

// The short title takes columns 8 to 12. The double line goes on to 27, the last column of the
// reading message, so nothing of that message is left, and from 28 the frame's single line shows.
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
  // The full title needs at least 11 + 61 + 4 = 76 cells, and the frame has 66 between its
  // corners. Written whole from column 8 it would pass column 80 and go on at the start of row 6,
  // which the last check looks at.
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
  picker::PickerPage& page = context.Page;
  const std::string cell = " " + name.substr(0, 12) + char(picker::LongNameMark);
  EXPECT_EQ(RowText(7, 21, 34), cell);
  EXPECT_TRUE(RowHasAttr(7, 21, 34, Attr(15, 1)));
  EXPECT_NE(RowText(6, 8, 72).find(name), std::string::npos);
  // Its right neighbour highlighted, then the first entry: the mark stays in normal colours.
  for (int k : {3, 1}) {
    // The old entry is redrawn plain before the new one is highlighted. Entries 2 and 3 share
    // column 34, so drawing entry 3 could wipe or recolour the mark; the loop tries it both
    // gaining the highlight and losing it.
    picker::DrawEntry(context, page.CurrentEntry);
    page.CurrentEntry = static_cast<std::uint8_t>(k);
    picker::DrawCurrentEntry(context, k);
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
  // The first 12 characters, up to the second hyphen, are 16 bytes, as each é takes two. A cut
  // after 12 bytes would end at "résumés-é".
  const std::string resume = "r\xC3\xA9sum\xC3\xA9s-\xC3\xA9t\xC3\xA9-2026.txt";
  DrawPageOf(root, resume, "caf\xC3\xA9.txt");
  EXPECT_EQ(ShownText(7, 21, 34), " résumés-été-»");
  EXPECT_EQ(ShownText(7, 35, 47), "café.txt     ");
  // The information line is centred by the columns the name takes.
  std::string info = picker::EntryInfoText(context, picker::EntryAt(context, 2));
  // The four é make the text four bytes longer than its columns, so centring by size() would put
  // it two cells too far left. An odd spare cell goes to the right.
  std::size_t columns = platform::ColumnsOf(info), before = (65 - columns) / 2;
  EXPECT_EQ(ShownText(6, 8, 72), std::string(before, ' ') + "résumés-été-2026.txt" +
                                     info.substr(resume.size()) +
                                     std::string(65 - columns - before, ' '));
}

TEST_F(PickerScreenTest, AMonochromeDisplayGetsTheMonochromeColours) {
  // The display turns monochrome before the two set-up calls, so that the default colours are
  // chosen for it.
  backend->colours = false;
  screen::InitDirectVideo();
  picker::SetPickerDefaults(settings);
  EXPECT_EQ(screen::MouseInput.MouseThreshold, 3);
  // The defaults were applied over the layout from SetUp, so columns and rows are set anew, and
  // NormaliseLayout brings the box to column 7, where the frame's colour is read.
  settings.PickerColumns = 5;
  settings.PickerRows = 8;
  picker::NormaliseLayout(settings);
  MakeFile("letter.txt");
  Show(root);
  EXPECT_EQ(platform::CellAttr(7, 5), Attr(15, 0));
  EXPECT_EQ(platform::CellAttr(9, 7), Attr(7, 0));   // ".."
  EXPECT_EQ(platform::CellAttr(22, 7), Attr(0, 7));  // the highlight
  // Black on the box's black would hide the information line: it is shown as the highlight.
  EXPECT_EQ(platform::CellAttr(8, 6), Attr(0, 7));
}

// Six columns fill 80 cells, so left 1 is the one place where the box fits. Without the
// information line, 8 rows of names and the frame take screen rows 5 to 14.
TEST_F(PickerScreenTest, ASixColumnBoxEndsOnTheScreensLastColumn) {
  settings.PickerColumns = 6;
  settings.PickerShowInfo = false;
  picker::NormaliseLayout(settings);
  MakeFiles("f", 10);
  platform::StoreCell(1, 15, 'x', 0x07);  // under the box, where a write past column 80 lands
  Show(root);
  EXPECT_EQ(settings.PickerLeft, 1);
  EXPECT_EQ(platform::CellChar(1, 5), 218);
  EXPECT_EQ(platform::CellChar(80, 5), 191);
  EXPECT_EQ(platform::CellChar(80, 6), 179);
  EXPECT_EQ(platform::CellChar(80, 14), 217);
  EXPECT_EQ(platform::CellChar(1, 15), 'x');
}

}  // namespace
