// The near misses on the Linux text correction screen: the numbered row, the digit keys that
// take one, the correction repeated from another occurrence, and the words the Add mark saves
// into the personal list with the document.
#include <gtest/gtest.h>

#include "correct_fixture.h"
#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/personal_list.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowText;
using testing_support::TrimmedRow;
namespace fs = std::filesystem;

// Plays scripted keys into the correction loop, then checks the screen rows, the correction
// records and the files it leaves. SetUp writes a small dictionary, opens it and joins it with an
// empty personal list in the edit's sources; a test then loads a document, names its unknown words
// in document order and plays keys through Run. Records are counted from 1 and keep their state
// between two Runs on one document, though the loop starts again at the first word. Table tests
// call SetUp and TearDown for each case, on top of the calls the framework makes.
constexpr int SuggestionRow = 12, ChangedScreenRow = 17, AddedScreenRow = 18;

// Sorted, upper case, CR LF: as wordwarden-dict makes them.
const char* const DictionaryWords[] = {
    "A",   "AND", "BAD",  "BAG",  "BAM",   "BAN",   "BAR",    "BAS",  "BAT", "BAY", "BEX",
    "BOX", "CAT", "LAKE", "LATE", "LATER", "LEGER", "LETTER", "LOVE", "ONE", "THE", "WORD",
};

class SuggestionRowTest : public correct_testing::CorrectFixture {
 protected:
  // The dictionary has to be on disk before it is opened. known and edit.sources are given the
  // addresses of fixture members, so clearing personal empties the very list they refer to.
  void SetUp() override {
    CorrectFixture::SetUp();
    std::string bytes;
    for (const char* word : DictionaryWords) bytes += std::string(word) + "\r\n";
    dictionaryPath = dir / "WORDS.DAT";
    correct_testing::WriteWhole(dictionaryPath, bytes);
    // A false result means that the open succeeded.
    ASSERT_FALSE(lexicon::OpenSortedDictionary(sorted, dictionaryPath.string()));
    // Only the path is set here. With no file behind it, a test can tell a list that was saved
    // from one that was not.
    personalPath = dir / "data" / "personal.txt";
    personal = {};
    known = {{&sorted}, {&personal.sortedTexts}};
    edit.sources = {&known, &personal, personalPath.string()};
  }
  // The dictionary is closed before the base class tears down. In the table tests this runs once
  // more after the last case, so it has to cope with a dictionary already closed.
  void TearDown() override {
    lexicon::CloseSortedDictionary(sorted);
    CorrectFixture::TearDown();
  }
  // The keys must end the loop themselves, so each script closes with q. A key left over means
  // that the loop stopped sooner than the script expected.
  void Run(const std::string& keys) {
    Type(keys);
    correct::CorrectionLoop(edit);
    EXPECT_EQ(backend->KeysLeft(), 0u);
  }

  fs::path dictionaryPath, personalPath;
  lexicon::SortedDictionary sorted;
  lexicon::PersonalList personal;
  lexicon::Lexicon known;
};

struct RowCase {
  const char* name;
  std::string document, unknown;
  std::string row;  // screen row 12 from column 5, trimmed
};

TEST_F(SuggestionRowTest, RowTwelveNumbersTheNearMissesOfTheWordShown) {
  // BAX has ten words one edit away: BAD, BAG, BAM, BAN, BAR, BAS, BAT, BAY, BEX and BOX. The row
  // ends at 9, and BAM is the one dropped. From LETER, the words LETTER, LATER and LEGER are one
  // edit away and LATE is two, while LAKE, at three, is not offered.
  const std::vector<RowCase> cases = {
      {"nine, cut to the ten one edit away", "the bax one\r\n", "bax",
       "1 bad  2 box  3 bas  4 bag  5 ban  6 bar  7 bat  8 bay  9 bex"},
      {"four, in the word's case", "the Leter one\r\n", "Leter",
       "1 Letter  2 Later  3 Leger  4 Late"},
      {"upper case stays upper", "the LETER one\r\n", "LETER",
       "1 LETTER  2 LATER  3 LEGER  4 LATE"},
      {"none: the row stays empty", "the zzqxj one\r\n", "zzqxj", ""},
  };
  for (const RowCase& c : cases) {
    SetUp();
    Load(c.document);
    MarkUnknown({c.unknown});
    Run("q");
    // TrimmedRow keeps the blanks on the left, so text at column 5 has four before it; an empty
    // row has none to compare.
    EXPECT_EQ(TrimmedRow(SuggestionRow), c.row.empty() ? "" : "    " + c.row) << c.name;
    TearDown();
  }
}

TEST_F(SuggestionRowTest, TheRowIsCutAtAWholeSuggestionToFitTheScreen) {
  std::vector<std::string> offered(9, std::string(20, 'x'));
  // The vector is cut along with the text, so what is left in it matches the row. Three entries of
  // 22 and two gaps of 2 take 70 columns; a fourth would need 94.
  std::string row = correct::SuggestionRowText(offered);
  // 76 columns from column 5: three of 22 and the gaps between them fit, a fourth does not.
  EXPECT_EQ(offered.size(), 3u);
  EXPECT_EQ(row, "1 " + std::string(20, 'x') + "  2 " + std::string(20, 'x') + "  3 " +
                     std::string(20, 'x'));
}

TEST_F(SuggestionRowTest, TheRowKeepsTheContextsNormalAttribute) {
  Load("the Leter one\r\n");
  MarkUnknown({"Leter"});
  Run("q");
  EXPECT_EQ(platform::CellAttr(5, SuggestionRow) & platform::IntensityBit, 0);
  // Comparing with a cell of row 4 keeps the test free of any fixed color value.
  EXPECT_EQ(platform::CellAttr(5, SuggestionRow), platform::CellAttr(1, 4));
}

struct DigitCase {
  const char* name;
  std::string keys;
  bool changed;
  std::string replacement, changedRow;
};

TEST_F(SuggestionRowTest, ADigitTakesThatSuggestionAsIfTypedAtTheCorrectionPrompt) {
  // Leter offers Letter, Later, Leger and Late, so 5 is the first digit past the end. In "12" the
  // row still belongs to the word in the document, not to its replacement, so 2 is Later as
  // before.
  const std::vector<DigitCase> cases = {
      {"1", "1", true, "Letter", "Changed to   : Letter"},
      {"3", "3", true, "Leger", "Changed to   : Leger"},
      {"a digit past those offered does nothing", "5", false, "", ""},
      {"a second digit replaces the first", "12", true, "Later", "Changed to   : Later"},
      {"the digit withdraws the Add mark", "a2", true, "Later", "Changed to   : Later"},
      {"C still types one", "1cLeader\r", true, "Leader", "Changed to   : Leader"},
  };
  for (const DigitCase& c : cases) {
    SetUp();
    Load("the Leter one\r\n");
    MarkUnknown({"Leter"});
    Run(c.keys + "q");
    EXPECT_EQ(Record(1).Changed, c.changed) << c.name;
    EXPECT_FALSE(Record(1).AddedToDictionary) << c.name;
    if (c.changed) {
      EXPECT_EQ(Record(1).Replacement.View(), c.replacement) << c.name;
    }
    EXPECT_EQ(TrimmedRow(ChangedScreenRow), c.changedRow.empty() ? "" : "    " + c.changedRow)
        << c.name;
    EXPECT_EQ(TrimmedRow(AddedScreenRow), "") << c.name;
    TearDown();
  }
}

TEST_F(SuggestionRowTest, ACorrectionMadeAtAnotherOccurrenceIsSuggestionOne) {
  Load("the leter one\r\nand leter and bax\r\nleter\r\n");
  MarkUnknown({"leter", "leter", "bax", "leter"});
  // The first corrected by hand; the second offers it first, and 1 takes it.
  Run("cletters\rn1q");
  // The repeated correction goes in front and moves the near misses along by one, so letter,
  // otherwise 1, is 2 here.
  EXPECT_EQ(TrimmedRow(SuggestionRow), "    1 letters  2 letter  3 later  4 leger  5 late");
  EXPECT_EQ(Record(2).Replacement.View(), "letters");
  EXPECT_TRUE(Record(2).Changed);
  // Offered, never forced: a later occurrence is left as it was until a key takes it.
  Run("nnnq");
  // The loop began again at word 1, so three n led to record 4, the last leter.
  EXPECT_FALSE(Record(4).Changed);
  EXPECT_EQ(TrimmedRow(SuggestionRow), "    1 letters  2 letter  3 later  4 leger  5 late");
  // Going back to word 1, a correction made after it is offered too.
  Run("ncletter\rpq");
  // Word 2 now holds letter, which is a near miss as well; it is listed once, at the front. The
  // letters typed for word 1 itself is not offered to it.
  EXPECT_EQ(TrimmedRow(SuggestionRow), "    1 letter  2 later  3 leger  4 late");
  // Another word is offered only its own.
  Run("nnq");
  // Two n from word 1 reach bax. The substring skips the four blanks and takes the first
  // suggestion, where a correction of leter would stand if it were offered here.
  EXPECT_EQ(TrimmedRow(SuggestionRow).substr(4, 5), "1 bad");
}

TEST_F(SuggestionRowTest, WithoutALexiconTheRowStaysEmptyAndDigitsDoNothing) {
  // SetUp has already filled the sources, so they are emptied here, before the loop runs.
  edit.sources = {};
  Load("the Leter one\r\n");
  MarkUnknown({"Leter"});
  Run("1q");
  EXPECT_EQ(TrimmedRow(SuggestionRow), "");
  EXPECT_FALSE(Record(1).Changed);
}

struct AddCase {
  const char* name;
  std::string keys;
  std::string listAfter;  // the personal list's bytes after the save; empty: no file
  std::string saved = "the Leter one\r\nbax leter\r\n";
};

TEST_F(SuggestionRowTest, TheAddMarkReachesThePersonalListWhenTheDocumentIsSaved) {
  // A second a takes the mark back, and so does a digit, by making a correction. In "anna" the two
  // n lead from Leter to leter, the third unknown word; the two differ in case alone, so one line
  // is written, spelled as the first.
  const std::vector<AddCase> cases = {
      {"added", "a", "Leter\n"},
      {"taken back before the save", "aa", ""},
      {"a correction instead", "a1", "", "the Letter one\r\nbax leter\r\n"},
      {"both words", "ana", "Leter\nbax\n"},
      {"the same word twice is one line", "anna", "Leter\n"},
  };
  for (const AddCase& c : cases) {
    SetUp();
    const std::string out = (dir / "out.txt").string();
    LoadFile("the Leter one\r\nbax leter\r\n");
    MarkUnknown({"Leter", "bax", "leter"});
    Run(c.keys + "s" + out + "\rq");
    EXPECT_EQ(correct_testing::ReadWhole(out), c.saved) << c.name;
    EXPECT_EQ(fs::exists(personalPath), !c.listAfter.empty()) << c.name;
    if (!c.listAfter.empty()) {
      EXPECT_EQ(correct_testing::ReadWhole(personalPath), c.listAfter) << c.name;
    }
    TearDown();
  }
}

TEST_F(SuggestionRowTest, AMarkWithoutASaveWritesNothingAndAListOnDiskIsKept) {
  // Zebra is in the file but not in the list in memory, which SetUp left empty. It outlasts the
  // save, so marked words are added to what is on disk rather than replacing it.
  fs::create_directories(personalPath.parent_path());
  correct_testing::WriteWhole(personalPath, "Zebra\n");
  LoadFile("the Leter one\r\n");
  MarkUnknown({"Leter"});
  Run("aq");
  EXPECT_EQ(correct_testing::ReadWhole(personalPath), "Zebra\n");
  // The mark set in the first Run is still in the record, so this save needs no second a.
  Run("s" + (dir / "out.txt").string() + "\rq");
  EXPECT_EQ(correct_testing::ReadWhole(personalPath), "Zebra\nLeter\n");
  // Now known: the suggestions of a word near it offer it.
  EXPECT_TRUE(lexicon::PersonalListHas(personal, "LETER"));
}

TEST_F(SuggestionRowTest, AListThatCannotBeWrittenIsToldAfterTheDocumentIsSaved) {
  // With a plain file named data, data/personal.txt cannot be created, which gives the reason
  // shown in the message.
  correct_testing::WriteWhole(dir / "data", "a file where the list's folder would be");
  LoadFile("the Leter one\r\n");
  MarkUnknown({"Leter"});
  // The keys run out while the message waits for one.
  Type("as" + (dir / "out.txt").string() + "\r");
  // Run is not used because the loop ends in an exception here, thrown when the message asks for a
  // key.
  EXPECT_THROW(correct::CorrectionLoop(edit), platform::ScriptExhausted);
  EXPECT_EQ(correct_testing::ReadWhole(dir / "out.txt"), "the Leter one\r\n");
  EXPECT_EQ(TrimmedRow(14), "    Words not added to your list: Not a directory. Press a key");
  // The failed write does not clear the mark.
  EXPECT_TRUE(Record(1).AddedToDictionary);
}

TEST_F(SuggestionRowTest, TheNextScanKnowsTheSavedWords) {
  correct_testing::WriteWhole(dir / "list.txt", "leter\nBax\n");
  // The file is neither in order nor in one case; sortedTexts is the form the scan takes beside
  // the dictionary.
  auto list = lexicon::LoadPersonalList((dir / "list.txt").string());
  ASSERT_TRUE(list);
  LoadWithEngine("the leter one LETER bax zzz\r\n");
  ASSERT_TRUE(engine::OpenTextFile(check.DictionaryFile, dictionaryPath.string()));
  lexicon::ScanDictionary(check, list->sortedTexts);
  // THE and ONE are in the dictionary, and the list covers bax and both spellings of leter, which
  // leaves zzz.
  ASSERT_EQ(check.UnknownList.size(), 1u);
  EXPECT_EQ(correct::UnknownWordText(check, 1), "zzz");
}

}  // namespace
