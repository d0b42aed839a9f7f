// The correction loop: moving between the unknown words, the records that the commands leave
// and the status lines that show them.
#include "correct/correction_loop.h"

#include <gtest/gtest.h>

#include "correct_fixture.h"
#include "platform/pc/bios.h"
#include "support/console_modes.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowText;
using testing_support::TrimmedRow;

constexpr int CorrectionScreenRow = 15, ChangedScreenRow = 17, AddedScreenRow = 18;
// An extended key arrives as a zero byte and then its code. The length 2 is needed, as a string
// built from the bare literal would stop at the zero and be empty.
const std::string Down("\0P", 2), PageDown("\0Q", 2), Delete("\0S", 2), F9("\0C", 2);

// Drives the correction loop with scripted keys over a short text with three unknown words, then
// checks the records in the edit session and the rows on the screen. The base SetUp comes first
// because it clears the document and the records that Load and MarkUnknown then fill. Tests that
// loop over a table call SetUp again where a record left by one case would spoil the next.
class CorrectionLoopTest : public correct_testing::CorrectFixture {
 protected:
  void SetUp() override {
    CorrectFixture::SetUp();
    Load("Teh frist wrod\r\nand teh lsat one.\r\n");
    MarkUnknown({"Teh", "frist", "teh"});
  }
  // The keys have to end with a q that the loop reads as a command, or it runs out of keys and
  // throws. No key left over shows that the loop did not quit early. Tests that want the screen in
  // the middle of the loop call CorrectionLoop themselves and expect ScriptExhausted.
  void Run(const std::string& keys) {
    Type(keys);
    correct::CorrectionLoop(edit);
    EXPECT_EQ(backend->KeysLeft(), 0u);
  }
  // The bright word on the context rows shows which word the loop stands on.
  static std::string BrightWord() { return correct_testing::BrightContextText(); }
};

struct MoveCase {
  const char* name;
  std::string keys;
  int word;
};

// The cases share one session without a new SetUp, which works because each entry to the loop
// starts at word 1 and none of these keys leaves a correction. In the extended key case, reading a
// code as a letter would show: the C of F9 would open the prompt and swallow the n, and the last P
// would step back to word 1.
TEST_F(CorrectionLoopTest, NextAndPreviousStopAtTheEndsAndOtherKeysDoNothing) {
  const std::vector<MoveCase> cases = {
      {"N", "n", 2},
      {"Enter is Next", "\r", 2},
      {"upper case", "NN", 3},
      {"Next stops at the last word", "nnnnn", 3},
      {"P", "np", 1},
      {"Backspace is Previous", "nn\b", 2},
      {"Previous stops at word 1", "pP\b", 1},
      {"Escape and other letters",
       "\x1b"
       "xz1",
       1},
      {"extended keys whose codes are letters", Down + PageDown + Delete + F9 + "n" + Down, 2},
  };
  const std::vector<std::string> words = {"Teh", "frist", "teh"};
  for (const MoveCase& c : cases) {
    Run(c.keys + "q");
    EXPECT_EQ(edit.currentWord, c.word) << c.name;
    EXPECT_EQ(BrightWord(), words[c.word - 1]) << c.name;
    EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "") << c.name;
  }
}

struct ProgressCase {
  const char* name;
  testing_support::Shown shown;
  std::string keys;
  std::string row;  // what screen row 11 shows, from its right end
};

// In Linux text every press shows something: the place among the unknown words, or the end a
// move could not pass; the PC console's screen says nothing there.
TEST_F(CorrectionLoopTest, TheProgressRowTellsWhereTheLoopStandsAndWhyAMoveStopped) {
  using testing_support::Shown;
  const std::vector<ProgressCase> cases = {
      {"on entry", Shown::LinuxText, "", "Word 1 of 3"},
      {"next", Shown::LinuxText, "n", "Word 2 of 3"},
      {"the last word", Shown::LinuxText, "nn", "Word 3 of 3"},
      {"next on the last word", Shown::LinuxText, "nnn", "Last word"},
      {"previous on the first word", Shown::LinuxText, "\b", "First word"},
      {"a move after the notice", Shown::LinuxText, "nnnnp", "Word 2 of 3"},
      {"a correction leaves it", Shown::LinuxText, "ncThe\r", "Word 2 of 3"},
      {"UTF-8", Shown::LinuxUtf8, "p", "First word"},
      {"the PC console", Shown::PcConsole, "n", ""},
      {"the PC console at the last word", Shown::PcConsole, "nnn", ""},
  };
  for (const ProgressCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    testing_support::UseConsole(c.shown);
    Run(c.keys + "q");
    // The text is set flush right: "Word 1 of 3" has 11 characters and so starts at index 69 of
    // the 80. For an empty expectation the search finds nothing, and substr(80) is still valid and
    // gives an empty string.
    std::string row = RowText(correct::ProgressScreenRow);
    EXPECT_EQ(TrimmedRow(correct::ProgressScreenRow).find_first_not_of(' '),
              c.row.empty() ? std::string::npos : 80 - c.row.size());
    EXPECT_EQ(row.substr(80 - c.row.size()), c.row);
    std::uint8_t normal = platform::Console.attr & ~platform::IntensityBit;
    if (!c.row.empty()) {
      EXPECT_TRUE(testing_support::RowHasAttr(correct::ProgressScreenRow, 1, 80, normal));
    }
  }
}

TEST_F(CorrectionLoopTest, NextStopsAtWordOneHundred) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "wd wd\r\n";
  Load(text);
  std::vector<engine::Position> positions;
  // Each line is 7 bytes long, so i * 7 is the first "wd" of line i; the second one stays
  // unlisted.
  for (int i = 0; i < 100; ++i) positions.push_back(static_cast<engine::Position>(i * 7));
  MarkUnknownAt(positions);
  // 99 presses reach word 100, and the other six must leave the loop there.
  Run(std::string(105, 'n') + "q");
  EXPECT_EQ(edit.currentWord, 100);
}

// The state a case expects of a correction record. Inside the tests Record(k) means the fixture's
// method, which hides this type's name there.
struct Record {
  bool changed, added;
  std::string replacement;
};

struct TransitionCase {
  const char* from;
  std::string before;  // keys that bring word 1 into the starting state
  std::string input;
  Record to;
};

TEST_F(CorrectionLoopTest, EachCommandMovesTheRecordAsTheStateTableSays) {
  const std::string Changed = "    Changed to   : ";
  // Changed and added exclude each other: setting one clears the other. An empty correction takes
  // back a change together with its text, but leaves an added mark alone. Marking a changed word
  // keeps the old replacement, and unmarking does not bring the change back, so a replacement
  // counts only while Changed is set.
  const std::vector<TransitionCase> cases = {
      {"unchanged", "", "cThe\r", {true, false, "The"}},
      {"unchanged", "", "c\r", {false, false, ""}},
      {"unchanged", "", "a", {false, true, ""}},
      {"changed", "cTha\r", "cThe\r", {true, false, "The"}},
      {"changed", "cThe\r", "c\r", {false, false, ""}},
      {"changed", "cThe\r", "A", {false, true, "The"}},
      {"added", "a", "cThe\r", {true, false, "The"}},
      {"added", "a", "C\r", {false, true, ""}},
      {"added", "a", "a", {false, false, ""}},
      {"changed, marked and unmarked", "cThe\r", "aa", {false, false, "The"}},
  };
  for (const TransitionCase& c : cases) {
    // Records outlive a run of the loop, so each case needs its own session to begin at an
    // unchanged word 1.
    SetUp();
    SCOPED_TRACE(std::string(c.from) + " + " + c.input);
    Run(c.before + c.input + "q");
    const correct::CorrectionEntry& record = Record(1);
    EXPECT_EQ(record.Changed, c.to.changed);
    EXPECT_EQ(record.AddedToDictionary, c.to.added);
    EXPECT_EQ(record.Replacement.View(), c.to.replacement);
    EXPECT_EQ(TrimmedRow(ChangedScreenRow), c.to.changed ? Changed + c.to.replacement : "");
    EXPECT_EQ(TrimmedRow(AddedScreenRow), c.to.added ? "    Added to dictionary" : "");
    EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "");
    for (std::size_t k = 2; k <= 3; ++k) {
      EXPECT_FALSE(Record(k).Changed);
      EXPECT_FALSE(Record(k).AddedToDictionary);
    }
  }
}

TEST_F(CorrectionLoopTest, TheStatusLinesShowTheRecordOfEachWordVisited) {
  // Corrects word 1, moves on and marks word 2, then steps back to word 1. There is no q, so the
  // loop throws once the keys are used up and the screen stays as the last one left it.
  Type("cThe\rnap");
  Type("n");  // back on word 2: its mark shows
  EXPECT_THROW(correct::CorrectionLoop(edit), platform::ScriptExhausted);
  EXPECT_EQ(edit.currentWord, 2);
  EXPECT_EQ(TrimmedRow(ChangedScreenRow), "");
  EXPECT_EQ(TrimmedRow(AddedScreenRow), "    Added to dictionary");

  // A new entry starts at word 1 and draws no status lines, though word 1 is changed.
  EXPECT_THROW(correct::CorrectionLoop(edit), platform::ScriptExhausted);
  EXPECT_EQ(edit.currentWord, 1);
  EXPECT_EQ(TrimmedRow(ChangedScreenRow), "");
  EXPECT_EQ(TrimmedRow(AddedScreenRow), "");
}

TEST_F(CorrectionLoopTest, MovingBackShowsAnEarlierCorrection) {
  Run("cThe\rq");
  // Entering the loop draws no status lines for word 1, so the test has to leave the word and come
  // back to see its correction.
  Type("np");
  EXPECT_THROW(correct::CorrectionLoop(edit), platform::ScriptExhausted);
  EXPECT_EQ(TrimmedRow(ChangedScreenRow), "    Changed to   : The");
}

// Running out of keys inside the prompt freezes it half typed, which is how the echo and the
// cursor can be checked. The second half finishes the correction and finds the cursor hidden
// again.
TEST_F(CorrectionLoopTest, TheCorrectionPromptShowsTheCursorWhileTyping) {
  Type("cTh");
  EXPECT_THROW(correct::CorrectionLoop(edit), platform::ScriptExhausted);
  EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "    Correction?  : Th");
  EXPECT_TRUE(platform::CursorVisible());

  SetUp();
  Run("cThe\rq");
  EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(CorrectionLoopTest, ALongCorrectionIsCutToSixtyAndLeavesNoEcho) {
  std::string typed;
  for (int i = 0; i < 70; ++i) typed.push_back(static_cast<char>('a' + i % 26));
  Run("c" + typed + "\rq");
  EXPECT_EQ(Record(1).Replacement.View(), typed.substr(0, 60));
  // The 15 characters of the label and 60 of the correction fill columns 5 to 79 exactly. The
  // prompt takes 19 columns, so an echo of all 70 letters would run past column 80; that is why
  // the row below it is checked too.
  EXPECT_EQ(RowText(ChangedScreenRow, 5, 79), "Changed to   : " + typed.substr(0, 60));
  EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "");
  EXPECT_EQ(TrimmedRow(CorrectionScreenRow + 1), "");
}

TEST_F(CorrectionLoopTest, AUtfEightCorrectionIsCutToSixtyCharacters) {
  testing_support::UseConsole(testing_support::Shown::LinuxUtf8);
  std::string typed, shown;
  for (int i = 0; i < 70; ++i) typed += "\xC3\xA9";
  for (int i = 0; i < 60; ++i) shown += "é";
  Run("c" + typed + "\rq");
  // The limit counts characters, not bytes: 60 of these two-byte letters are 120 bytes, and the
  // cut falls between two letters.
  EXPECT_EQ(Record(1).Replacement.View(), typed.substr(0, 120));
  EXPECT_EQ(testing_support::ShownText(ChangedScreenRow, 5, 79), "Changed to   : " + shown);
  EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "");
  EXPECT_EQ(TrimmedRow(CorrectionScreenRow + 1), "");
}

// Spaces are kept at both ends, and a correction of nothing but spaces counts as a change, unlike
// an empty one. A tab is stored as well, though other control keys are dropped.
TEST_F(CorrectionLoopTest, ACorrectionIsStoredExactlyAsTyped) {
  Run("c  two Words \rnc   \rncx\ty\rq");
  EXPECT_EQ(Record(1).Replacement.View(), "  two Words ");
  EXPECT_EQ(Record(2).Replacement.View(), "   ");
  EXPECT_TRUE(Record(2).Changed);
  EXPECT_EQ(Record(3).Replacement.View(), "x\ty");
}

struct TypedCase {
  const char* name;
  testing_support::Shown shown;
  std::string typed;
  Record to;
};

// Control keys typed at "Correction?  : " are no part of the correction: a Ctrl-Z stored there
// would end the saved document at its next load.
TEST_F(CorrectionLoopTest, ControlKeysTypedIntoACorrectionAreNotStored) {
  using testing_support::Shown;
  // This Delete is the single byte 0x7f and hides the two-byte extended key of the same name
  // above. Each control byte is a string of its own because a hex escape takes in all the hex
  // digits after it: "\x1be" would not be Escape and an e.
  const std::string Esc = "\x1b", CtrlZ = "\x1a", CtrlA = "\x01", Delete = "\x7f";
  const std::string typed = "T" + CtrlZ + "h" + Esc + "e" + CtrlA + "\r";
  // In the UTF-8 case Delete rubs out the x before it, which leaves "The". Control keys alone
  // leave an empty correction, so the word stays unchanged.
  const std::vector<TypedCase> cases = {
      {"PC console", Shown::PcConsole, typed, {true, false, "The"}},
      {"Linux text", Shown::LinuxText, typed, {true, false, "The"}},
      {"UTF-8", Shown::LinuxUtf8, Esc + "T" + CtrlZ + "hx" + Delete + "e\r", {true, false, "The"}},
      {"nothing but control keys", Shown::LinuxText, CtrlZ + Esc + "\r", {false, false, ""}},
  };
  for (const TypedCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    testing_support::UseConsole(c.shown);
    Run("c" + c.typed + "q");
    EXPECT_EQ(Record(1).Changed, c.to.changed);
    EXPECT_EQ(Record(1).Replacement.View(), c.to.replacement);
    EXPECT_EQ(TrimmedRow(ChangedScreenRow), c.to.changed ? "    Changed to   : The" : "");
    EXPECT_EQ(TrimmedRow(CorrectionScreenRow), "");
  }
}

TEST_F(CorrectionLoopTest, WithOneUnknownWordEveryCommandWorksOnIt) {
  MarkUnknown({"wrod"});
  // The n and p have nowhere to go. The first Enter ends the correction, and the Backspace and
  // second Enter are moves again, which must keep the word and its record.
  Run("npcword\r\b\rq");
  EXPECT_EQ(edit.currentWord, 1);
  EXPECT_EQ(BrightWord(), "wrod");
  EXPECT_TRUE(Record(1).Changed);
  EXPECT_EQ(Record(1).Replacement.View(), "word");
}

}  // namespace
