// The document viewer: how many pauses a document takes, counted as the console lays it out,
// and which bytes stand in high intensity.
#include "check/document_viewer.h"

#include "engine/check_fixture.h"
#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "screen/direct_video.h"
#include "screen/frame_screen.h"
#include "screen/mouse_input.h"
#include "support/console_modes.h"
#include "support/fresh_program.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowText;
using testing_support::Shown;
using testing_support::TrimmedShownText;

// Runs the viewer with its key presses scripted in advance, then reads the pauses off the script
// and the highlighting off the screen cells. A script that is too short ends ShowDocument with
// ScriptExhausted, so the keys it needs are the pauses it makes. Show has to come before TypeKeys,
// since Fresh sets the backend that the keys go to.
class DocumentViewerTest : public check_testing::CheckFixture {
 protected:
  void Fresh() {
    backend = &testing_support::FreshProgram();
    screen::DrawFrameScreen();
  }
  // The unknown list is set by hand after Load, as byte offsets counted from 0, so the marks
  // tested do not depend on a dictionary. A failed load returns from Show alone; the calling test
  // still goes on.
  void Show(const std::string& document, const std::vector<engine::Position>& unknown,
            Shown shown = Shown::PcConsole) {
    Fresh();
    testing_support::UseConsole(shown);
    ASSERT_EQ(Load(document), engine::LoadResult::Loaded);
    check.UnknownList = unknown;
  }
  bool High(int column, int row) {
    return (platform::CellAttr(column, row) & platform::IntensityBit) != 0;
  }
};

// The last line gets its end too, so Lines(20, "line") has already moved down twenty times when
// the text runs out.
std::string Lines(int count, const std::string& line, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + end;
  return text;
}

// Two runs pin each count from both sides: one key fewer must run the script dry, and the exact
// number must let the viewer return with no key left.
TEST_F(DocumentViewerTest, PausesAfterEveryTwentyScreenLinesAndAtTheEnd) {
  struct Case {
    const char* what;
    std::string document;
    std::size_t pauses;
    Shown shown = Shown::PcConsole;
  };
  std::string e80;
  for (int i = 0; i < 80; ++i) e80 += "\xC3\xA9";
  // The last pause is the one at the end, so 41 lines take three: after 20, after 40 and at the
  // end. Lines wrap after 80 columns. In the PC console LF keeps the column, so of the twelve
  // lines of 79 letters the first takes one row and the others two, 23 in all and one full page.
  // Seven lines of 80 two-byte characters take 14 rows as characters but 21 as bytes.
  const Case cases[] = {
      {"19 lines", Lines(19, "line"), 1},
      {"20 lines", Lines(20, "line"), 2},
      {"41 lines", Lines(41, "line"), 3},
      {"a line of 100 bytes is two", Lines(10, std::string(100, 'w')), 2},
      {"a line of 80 bytes and CR LF is two", Lines(10, std::string(80, 'w')), 2},
      {"LF alone moves down", Lines(20, "x", "\n"), 2},
      {"CR alone stays on the line", Lines(30, "x", "\r"), 1},
      {"control bytes take a column", std::string(20 * 80, '\t'), 2},
      {"BEL and BS take a column", std::string(10 * 80, '\a') + std::string(10 * 80, '\b'), 2},
      {"LF-only lines run on in the PC console", Lines(12, std::string(79, 'a'), "\n"), 2},
      {"LF-only lines are a line each in Linux text", Lines(12, std::string(79, 'a'), "\n"), 1,
       Shown::LinuxText},
      {"CR LF lines in Linux text", Lines(20, "line"), 2, Shown::LinuxText},
      {"CR alone in Linux text", Lines(30, "x", "\r"), 1, Shown::LinuxText},
      {"80 UTF-8 characters and CR LF are two lines", Lines(7, e80), 1, Shown::LinuxUtf8},
      {"the PC console counts their bytes", Lines(7, e80), 2},
  };
  for (const Case& c : cases) {
    Show(c.document, {}, c.shown);
    backend->TypeKeys(std::string(c.pauses - 1, 'k'));
    EXPECT_THROW(check::ShowDocument(check), platform::ScriptExhausted) << c.what;
    // The first run broke off inside the viewer, so the second starts from a fresh program.
    Show(c.document, {}, c.shown);
    backend->TypeKeys(std::string(c.pauses, 'k'));
    check::ShowDocument(check);
    EXPECT_EQ(backend->KeysLeft(), 0u) << c.what;
  }
}

TEST_F(DocumentViewerTest, ListedOccurrencesStandInHighIntensityToTheirLastLetter) {
  Show("teh cat's\r\nsaw teh don't-x", {0, 4});  // the second teh is not listed
  backend->TypeKeys("k");
  check::ShowDocument(check);
  EXPECT_EQ(RowText(3, 1, 9), "teh cat's");
  // The word at offset 4 is bright through its apostrophe to the final s in column 9; the space
  // between the two words stays normal.
  const bool row3[] = {true, true, true, false, true, true, true, true, true};
  for (int column = 1; column <= 9; ++column)
    EXPECT_EQ(High(column, 3), row3[column - 1]) << column;
  EXPECT_EQ(RowText(4, 1, 15), "saw teh don't-x");
  for (int column = 1; column <= 15; ++column) EXPECT_FALSE(High(column, 4)) << column;
}

TEST_F(DocumentViewerTest, LinuxTextShowsLfLinesFromTheFirstColumnAndACharacterACell) {
  // Offset 7 counts bytes and the ï before it takes two of them but one cell, so the marked word
  // starts in column 7, not 8.
  Show("na\xC3\xAFve teh\ncaf\xC3\xA9\n", {7}, Shown::LinuxUtf8);
  backend->TypeKeys("k");
  check::ShowDocument(check);
  EXPECT_EQ(TrimmedShownText(3), "naïve teh");
  EXPECT_EQ(TrimmedShownText(4), "café");
  for (int column = 1; column <= 9; ++column) EXPECT_EQ(High(column, 3), column >= 7) << column;
}

TEST_F(DocumentViewerTest, PositionsAbove32767AreMarkedToo) {
  std::string document = Lines(8000, "1234") + "the teh end\r\n";
  ASSERT_GT(document.size(), 40000u);
  // The document is 8000 * 6 + 13 = 48013 bytes, and 9 back from its end is offset 48004, the t of
  // "teh".
  Show(document, {static_cast<engine::Position>(document.size() - 9)});
  // More keys than needed: 8001 lines take 400 page pauses and one at the end.
  backend->TypeKeys(std::string(500, 'k'));
  check::ShowDocument(check);
  int row = 3;
  while (row <= 23 && RowText(row, 1, 11) != "the teh end") ++row;
  ASSERT_LE(row, 23);
  for (int column = 1; column <= 11; ++column)
    EXPECT_EQ(High(column, row), column >= 5 && column <= 7) << column;
}

// Linux text holds the whole document, so the viewer goes past 64000 bytes and 65535 to its
// last byte, marking words there as anywhere.
TEST_F(DocumentViewerTest, AWholeDocumentIsShownToItsLastByteWithItsWordsMarked) {
  std::string document = Lines(20000, "1234") + "the teh end";
  ASSERT_GT(document.size(), 100000u);
  // Show is not used here because the wider limits have to be set between the fresh start and the
  // load.
  Fresh();
  testing_support::UseConsole(Shown::LinuxText);
  engine::UseLimits(check, engine::WholeDocumentLimits);
  ASSERT_EQ(Load(document), engine::LoadResult::Loaded);
  ASSERT_EQ(check.DocumentLength, document.size());
  check.UnknownList = {static_cast<engine::Position>(document.size() - 7)};
  // One key for each of the 1000 full pages and one for the end; the last line has no line end and
  // adds no page.
  backend->TypeKeys(std::string(20000 / 20 + 1, 'k'));
  check::ShowDocument(check);
  EXPECT_EQ(backend->KeysLeft(), 0u);
  int row = 3;
  while (row <= 23 && RowText(row, 1, 11) != "the teh end") ++row;
  ASSERT_LE(row, 23);
  for (int column = 1; column <= 11; ++column)
    EXPECT_EQ(High(column, row), column >= 5 && column <= 7) << column;
}

}  // namespace
