// The display-row table and the correction screen: which rows of context show, the bright
// word, the rules and the command bar.
#include "correct/correction_screen.h"

#include <gtest/gtest.h>

#include "correct_fixture.h"
#include "platform/pc/bios.h"
#include "screen/screen_text.h"
#include "support/console_modes.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;
using testing_support::Shown;
using testing_support::TrimmedRow;
using testing_support::TrimmedShownText;

using correct_testing::FirstContextScreenRow;

// Row i (from 1) of a test document: "Row Aa sits here", "Row Ab sits here", ...
std::string LineText(int i) {
  // Rows 1, 26 and 27 carry Aa, Az and Ba. Up to row 676 the two letters stay in A to Z and each
  // row is 16 bytes long; the tests rely on that equal length when they multiply to find where a
  // row begins.
  return std::string("Row ") + char('A' + (i - 1) / 26) + char('a' + (i - 1) % 26) + " sits here";
}
constexpr std::size_t SitsOffset = 7;  // where "sits" stands in a line

// With lastEnded the text closes with a line end, and the row table then gets one more, empty row
// after the last line.
std::string Lines(int count, bool lastEnded = true, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += LineText(i);
    if (i < count || lastEnded) text += end;
  }
  return text;
}

std::string Repeated(int count, const std::string& text) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

class CorrectionScreenTest : public correct_testing::CorrectFixture {
 protected:
  // Row starts depend on the console mode, so a test that needs a certain mode calls UseConsole
  // before Build. Draw comes after Build because it works from the rows stored here.
  void Build(const std::string& bytes) {
    Load(bytes);
    rows = correct::BuildRowTable(check);
  }
  std::vector<engine::Position> Starts() const { return rows; }
  void Draw(engine::Position position) { correct::DrawCorrectionScreen(check, rows, position); }
  static std::string BrightText() { return correct_testing::BrightContextText(); }
  correct::RowTable rows;
};

struct RowTableCase {
  const char* name;
  std::string bytes;
  std::vector<engine::Position> starts;
};

TEST_F(CorrectionScreenTest, RowsBeginWhereThePcConsoleWouldStartThem) {
  testing_support::UseConsole(testing_support::Shown::PcConsole);
  // A row after a line end takes 79 characters, a row begun by wrapping 80. In the third case
  // bytes 0 to 78 fill row 1, the 80th x opens row 2 at 79, CR and LF are bytes 80 and 81, and the
  // next row starts at 82. The run of 200 starts rows at 3, 3 + 79 = 82 and 82 + 80 = 162. After a
  // bare LF at column 50 only 29 more characters fit, which gives 51 + 29 = 80.
  const std::vector<RowTableCase> cases = {
      {"one row without a line end", "abc", {0}},
      {"CR LF line ends", "ab\r\ncd\r\n", {0, 4, 8}},
      {"80 characters and CR LF take two rows", std::string(80, 'x') + "\r\n", {0, 79, 82}},
      {"a run of 200 after CR LF starts rows at its 1st, 80th and 160th byte",
       "x\r\n" + std::string(200, 'a'),
       {0, 3, 82, 162}},
      {"LF alone keeps the column",
       std::string(50, 'a') + "\n" + std::string(50, 'b'),
       {0, 51, 80}},
      {"CR alone returns to column 1", std::string(79, 'a') + "\r" + std::string(79, 'b'), {0}},
      {"tab and backspace count one column",
       std::string(40, '\t') + std::string(40, '\b'),
       {0, 79}},
  };
  for (const RowTableCase& c : cases) {
    Build(c.bytes);
    EXPECT_EQ(Starts(), c.starts) << c.name;
  }
}

struct ModeRowTableCase {
  const char* name;
  Shown shown;
  std::string bytes;
  std::vector<engine::Position> starts;
};

TEST_F(CorrectionScreenTest, RowsBeginWhereTheConsoleModeStartsThem) {
  const std::string e = "\xC3\xA9", wide = "\xE4\xB8\xAD";
  // Starts are byte offsets even where columns count characters: 79 two-byte characters end at
  // 158, 79 three-byte ones at 237. In the last case the LF keeps the column after 79 characters,
  // so the row begun at 80 has no room and another begins at the same offset: two rows may share a
  // start.
  const std::vector<ModeRowTableCase> cases = {
      {"LF alone starts a line", Shown::LinuxText, std::string(50, 'a') + "\n" + "bb", {0, 51}},
      {"LF-only lines of 79 take a row each",
       Shown::LinuxText,
       Repeated(2, std::string(79, 'a') + "\n"),
       {0, 80, 160}},
      {"CR LF as on the PC", Shown::LinuxText, "ab\r\ncd\r\n", {0, 4, 8}},
      {"a lone CR returns to column 1",
       Shown::LinuxText,
       std::string(79, 'a') + "\r" + std::string(79, 'b'),
       {0}},
      {"80 UTF-8 characters and CR LF take two rows",
       Shown::LinuxUtf8,
       Repeated(80, e) + "\r\n",
       {0, 158, 162}},
      {"80 UTF-8 characters and LF take two rows",
       Shown::LinuxUtf8,
       Repeated(80, e) + "\n",
       {0, 158, 161}},
      {"a wide character counts one column",
       Shown::LinuxUtf8,
       Repeated(80, wide) + "\r\n",
       {0, 237, 242}},
      {"a byte outside a sequence counts one column",
       Shown::LinuxUtf8,
       "\xC3" + std::string(79, 'a') + "\r\n",
       {0, 79, 82}},
      {"Linux text without UTF-8 counts bytes",
       Shown::LinuxText,
       Repeated(80, e) + "\r\n",
       {0, 79, 159, 162}},
      {"the PC console counts bytes",
       Shown::PcConsole,
       Repeated(80, e) + "\r\n",
       {0, 79, 159, 162}},
      {"the PC console runs LF-only lines on",
       Shown::PcConsole,
       Repeated(2, std::string(79, 'a') + "\n"),
       {0, 80, 80, 160}},
  };
  for (const ModeRowTableCase& c : cases) {
    testing_support::UseConsole(c.shown);
    Build(c.bytes);
    EXPECT_EQ(Starts(), c.starts) << c.name;
  }
}

TEST_F(CorrectionScreenTest, AnLfDocumentInLinuxTextShowsItsLinesAroundTheWord) {
  testing_support::UseConsole(Shown::LinuxText);
  Build(Lines(30, true, "\n"));
  // Nine rows of 16 bytes and an LF put row 10 at 153 and its "sits" at 160; the window is then
  // rows 8 to 13.
  std::size_t lineStart = 9 * (LineText(1).size() + 1);
  Draw(static_cast<engine::Position>(lineStart + SitsOffset));
  for (int j = 0; j < 6; ++j) EXPECT_EQ(TrimmedRow(FirstContextScreenRow + j), LineText(8 + j));
  EXPECT_EQ(BrightText(), "sits");
}

TEST_F(CorrectionScreenTest, UtfEightTextShowsACharacterACellInTheContext) {
  testing_support::UseConsole(Shown::LinuxUtf8);
  Build("The na\xC3\xAFve caf\xC3\xA9 \xE2\x80\x9Cwrod\xE2\x80\x9D\nnext\n");
  Draw(static_cast<engine::Position>(loaded.find("wrod")));
  EXPECT_EQ(TrimmedShownText(FirstContextScreenRow), "The naïve café “wrod”");
  EXPECT_EQ(TrimmedShownText(FirstContextScreenRow + 1), "next");
  EXPECT_EQ(BrightText(), "wrod");
  // The word begins at byte 20 but in column 17, because ï, é and the opening quote take two, two
  // and three bytes and one cell each.
  EXPECT_TRUE(
      RowHasAttr(FirstContextScreenRow, 17, 20, platform::Console.attr | platform::IntensityBit));
}

TEST_F(CorrectionScreenTest, TheRowTableHoldsADocumentOfLineEndsOnly) {
  // Each LF starts a row, so the table needs one entry more than the document has bytes, the last
  // for the empty row at its end.
  Build(std::string(engine::DocumentCapacity, '\n'));
  ASSERT_EQ(rows.size(), engine::DocumentCapacity + 1);
  EXPECT_EQ(rows[engine::DocumentCapacity], engine::DocumentCapacity);
}

TEST_F(CorrectionScreenTest, AnEmptyDocumentHasOneRow) {
  Build("");
  EXPECT_EQ(Starts(), std::vector<engine::Position>{0});
}

struct ContextCase {
  const char* name;
  int lines;
  bool lastEnded;
  int wordRow;
  bool atRowStart;  // the word is "Row" at the row's start, else "sits" in its middle
  int firstShown;
  int shownCount;
  Shown shown = Shown::LinuxText;
};

TEST_F(CorrectionScreenTest, TheContextShowsUpToSixRowsAroundTheWord) {
  // The word's place in its row picks the window: row 10 shows from row 7 when the word begins it
  // and from row 8 when it stands in the middle. Near the end the window stays full, so row 29 of
  // 30 shows 25 to 30. On the PC console a last row without a line end is not shown: a word in row
  // 10 of 10 gets rows 4 to 9 and nothing bright.
  const std::vector<ContextCase> cases = {
      {"row 1", 30, true, 1, true, 1, 6},
      {"middle of row 2", 30, true, 2, false, 1, 6},
      {"a word that begins row 10", 30, true, 10, true, 7, 6},
      {"the middle of row 10", 30, true, 10, false, 8, 6},
      {"near the end", 30, true, 29, false, 25, 6},
      {"the last row with text", 30, true, 30, false, 25, 6},
      {"fewer than seven rows", 4, true, 2, false, 1, 4},
      {"one row without a line end, PC", 1, false, 1, false, 1, 0, Shown::PcConsole},
      {"the unended last row, PC", 10, false, 10, false, 4, 6, Shown::PcConsole},
      {"one row without a line end", 1, false, 1, false, 1, 1},
      {"the unended last row", 10, false, 10, false, 5, 6},
      {"the start of the unended last row", 10, false, 10, true, 5, 6},
      {"a short document's unended last row", 3, false, 3, false, 1, 3},
      {"the ended last row, PC", 30, true, 30, false, 25, 6, Shown::PcConsole},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::UseConsole(c.shown);
    Build(Lines(c.lines, c.lastEnded));
    // The 2 is for CR LF, so row 10 begins at 9 * 18 = 162.
    std::size_t lineStart = (c.wordRow - 1) * (LineText(1).size() + 2);
    auto position = static_cast<engine::Position>(lineStart + (c.atRowStart ? 0 : SitsOffset));
    std::uint8_t normal = platform::Console.attr & ~platform::IntensityBit;
    Draw(position);

    for (int j = 0; j < 6; ++j) {
      int row = FirstContextScreenRow + j;
      EXPECT_EQ(TrimmedRow(row), j < c.shownCount ? LineText(c.firstShown + j) : "") << row;
    }
    bool wordShown = c.wordRow >= c.firstShown && c.wordRow < c.firstShown + c.shownCount;
    EXPECT_EQ(BrightText(), wordShown ? (c.atRowStart ? "Row" : "sits") : "");
    if (wordShown) {
      int row = FirstContextScreenRow + c.wordRow - c.firstShown;
      // Screen columns count from 1 and both ends are included: "sits" spans columns 8 to 11,
      // "Row" 1 to 3.
      int from = c.atRowStart ? 1 : SitsOffset + 1, to = from + (c.atRowStart ? 2 : 3);
      EXPECT_TRUE(RowHasAttr(row, from, to, normal | platform::IntensityBit));
      EXPECT_TRUE(RowHasAttr(row, to + 1, platform::ScreenColumns, normal));
    }
  }
}

struct HighlightCase {
  const char* name;
  std::string bytes;
  std::string word;
};

TEST_F(CorrectionScreenTest, TheWordShowsBrightUpToItsFirstNonLetter) {
  // Apostrophes belong to the word, inside it or in front. After 78 dots one column is left, so
  // "w" ends the first row and "rod" begins the next, and both parts must be bright. The last word
  // stands at byte 40007, beyond a signed 16-bit number.
  const std::vector<HighlightCase> cases = {
      {"a contraction", "I don't know.\r\n", "don't"},
      {"quotes around a word", "He said 'tis so.\r\n", "'tis"},
      {"a word wrapped at the window's edge", std::string(78, '.') + "wrod here\r\n", "wrod"},
      {"a position above 32767", std::string(40000, ' ') + "\r\nsome wrod here\r\n", "wrod"},
  };
  for (const HighlightCase& c : cases) {
    Build(c.bytes);
    Draw(static_cast<engine::Position>(loaded.find(c.word)));
    EXPECT_EQ(BrightText(), c.word) << c.name;
  }
}

TEST_F(CorrectionScreenTest, TheScreenHasItsRulesAndCommandBarInsideTheFrame) {
  // These rows lie outside the window of rows 3 to 23 and are read before drawing, to show
  // afterwards that Draw left them alone.
  std::vector<std::string> frame;
  for (int row : {1, 2, 24, 25}) frame.push_back(RowText(row));
  Build(Lines(3));
  // Turned on first, so that the hidden cursor checked at the end is the work of Draw.
  screen::CursorOn();
  Draw(SitsOffset);

  std::vector<std::string> after;
  for (int row : {1, 2, 24, 25}) after.push_back(RowText(row));
  EXPECT_EQ(after, frame);
  for (int row : {3, 10}) {
    EXPECT_EQ(RowText(row), std::string(80, char(screen::RuleChar))) << row;
    EXPECT_TRUE(RowHasAttr(row, 1, 80, screen::NormalAttr)) << row;
  }
  struct Label {
    int column, row;
    std::string text;
  };
  for (const Label& label : std::vector<Label>{{8, 20, "Save changes"},
                                               {32, 20, "Change word"},
                                               {56, 20, "Quit to Edit Menu"},
                                               {27, 22, "Next word"},
                                               {41, 22, "Previous word"}}) {
    int last = label.column + static_cast<int>(label.text.size()) - 1;
    EXPECT_EQ(RowText(label.row, label.column, last), label.text);
    // Just the first letter of a label is accented; the rest is normal up to `last`, which for
    // "Save changes" is 8 + 12 - 1 = 19.
    EXPECT_EQ(platform::CellAttr(label.column, label.row), screen::AccentAttr) << label.text;
    EXPECT_TRUE(RowHasAttr(label.row, label.column + 1, last, screen::NormalAttr)) << label.text;
  }
  EXPECT_EQ(TrimmedRow(11), "");
  EXPECT_FALSE(platform::CursorVisible());
  EXPECT_EQ(platform::Console.top, 3);
  EXPECT_EQ(platform::Console.bottom, 23);
}

}  // namespace
