// Opening text files, loading the document with its Ctrl-Z and size rules, splitting it into
// words and sorting the table.
#include "engine/word_table.h"

#include <sys/stat.h>

#include <random>

#include "check_fixture.h"
#include "reference_engine.h"
#include "support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

using check_testing::CheckFixture;
using engine::LoadResult;

using WordTableTest = CheckFixture;

// One file variable serves every attempt. A missing name, a directory, a fifo and a device are all
// refused, so being readable is not enough: the path must name a regular file.
TEST_F(WordTableTest, OpenTextFileOpensOnlyReadableRegularFiles) {
  platform::TextFile file;
  EXPECT_TRUE(engine::OpenTextFile(file, Write("present.txt", "text")));
  EXPECT_FALSE(engine::OpenTextFile(file, (dir / "missing.txt").string()));
  EXPECT_FALSE(engine::OpenTextFile(file, dir.string()));
  std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(engine::OpenTextFile(file, fifo));  // and does not wait for a writer
  EXPECT_FALSE(engine::OpenTextFile(file, "/dev/null"));
  std::string locked = Write("locked.txt", "secret");
  fs::permissions(locked, fs::perms::none);
  testing_support::OrdinaryUser user;
  // Permission bits do not stop a superuser from reading, so the locked file is only expected to
  // fail when the user is really restricted.
  if (user.Restricted()) {
    EXPECT_FALSE(engine::OpenTextFile(file, locked));
  }
}

// The reset goes back to the file's name rather than rewinding the open handle: once the name is
// removed it fails, though the file had been open and readable just before.
TEST_F(WordTableTest, ResetTextFileReopensFromTheStart) {
  platform::TextFile file;
  ASSERT_TRUE(engine::OpenTextFile(file, Write("a.txt", "ab")));
  EXPECT_EQ(platform::ReadByte(file), 'a');
  ASSERT_TRUE(engine::ResetTextFile(file));
  EXPECT_EQ(platform::ReadByte(file), 'a');
  fs::remove(dir / "a.txt");
  EXPECT_FALSE(engine::ResetTextFile(file));
}

TEST_F(WordTableTest, LoadKeepsTheBytesUpToACtrlZAfterTheFirstByte) {
  struct Case {
    std::string file, loaded;
  };
  // The first byte is kept whatever it is, so an empty file loads as a single Ctrl-Z and a leading
  // Ctrl-Z does not end the load. From the second byte on, a Ctrl-Z ends the data and is left out.
  // The literals are split after \x1A because a following a, b, c or d would be read as more hex
  // digits.
  const Case cases[] = {
      {"", "\x1A"},
      {"\x1A", "\x1A"},
      {"\x1A"
       "abc\x1A"
       "def",
       "\x1A"
       "abc"},
      {"ab\x1A"
       "cd",
       "ab"},
      {"a\r\nb\tc\x1A", "a\r\nb\tc"},
      {std::string("\0x\xFF", 3), std::string("\0x\xFF", 3)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.file), LoadResult::Loaded);
    EXPECT_EQ(Loaded(), c.loaded) << testing::PrintToString(c.file);
  }
}

TEST_F(WordTableTest, LoadTakesAtMostTheBufferSilently) {
  // The file is longer than the buffer, yet the result is still Loaded: callers get no sign that
  // the rest was dropped.
  ASSERT_EQ(Load(std::string(70000, ' ')), LoadResult::Loaded);
  EXPECT_EQ(check.DocumentLength, engine::DocumentCapacity);
  // A word cut by the limit ends at the limit.
  ASSERT_EQ(Load(std::string(engine::DocumentCapacity - 2, ' ') + "abcdef"), LoadResult::Loaded);
  ASSERT_EQ(check.WordTable.size(), 1u);
  EXPECT_EQ(check.WordTable[0].start, engine::DocumentCapacity - 2);
  EXPECT_EQ(check.WordTable[0].length, 2);
}

TEST_F(WordTableTest, WordsAreRunsOfLettersAndApostrophes) {
  struct Case {
    std::string document;
    std::vector<std::string> sortedTexts;
  };
  // The expected texts are in table order, not document order. An apostrophe sorts below the
  // letters, so 'HELLO' comes before SAY and CAT'S falls between CAT and CATS.
  const Case cases[] = {
      {"don't", {"DON'T"}},
      {"'tis", {"'TIS"}},
      {"say 'hello'", {"'HELLO'", "SAY"}},
      {"e-mail", {"E", "MAIL"}},
      {"abc123def", {"ABC", "DEF"}},
      {"caf\x82 au lait", {"AU", "CAF", "LAIT"}},
      {"12, 34; -- ...", {}},
      {"end", {"END"}},
      {"cats cat's cat", {"CAT", "CAT'S", "CATS"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.document), LoadResult::Loaded);
    EXPECT_EQ(TableTexts(), c.sortedTexts) << c.document;
  }
}

TEST_F(WordTableTest, LastWordRunsToTheEndOfTheData) {
  // ONE sorts before TWO, so entry 1 is the last word of the document. It starts at 4 and has
  // length 3: the Ctrl-Z that ends the data is not counted in it.
  ASSERT_EQ(Load("one two\x1Aignored"), LoadResult::Loaded);
  ASSERT_EQ(check.WordTable.size(), 2u);
  EXPECT_EQ(check.WordTable[1].start, 4);
  EXPECT_EQ(check.WordTable[1].length, 3);
}

// A markup mode's load keeps words out of the table where its filter leaves the bytes out.
TEST_F(WordTableTest, AMarkupModeTablesOnlyTheWordsOfItsCheckedRanges) {
  struct Case {
    markup::Mode mode;
    std::string document;
    std::vector<std::string> sortedTexts;
  };
  // The same address is tried in two modes: Text leaves it out whole, while None has no filter and
  // splits it into HTTP, EXAMPLE, ORG and PATH.
  const Case cases[] = {
      {markup::Mode::Markdown, "teh `code`\n\n```\nwrold\n```\nend", {"END", "TEH"}},
      {markup::Mode::Html, "<p class=\"x\">teh</p>", {"TEH"}},
      {markup::Mode::Tex, "\\emph{teh} \\label{key} $x$", {"TEH"}},
      {markup::Mode::Text, "teh http://example.org/path", {"TEH"}},
      {markup::Mode::None,
       "teh http://example.org/path",
       {"EXAMPLE", "HTTP", "ORG", "PATH", "TEH"}},
  };
  for (const Case& c : cases) {
    engine::ReleaseDocument(check);
    // The mode has to be set before the load, because the words are filtered while the table is
    // built.
    check.Markup = c.mode;
    ASSERT_EQ(Load(c.document), LoadResult::Loaded);
    EXPECT_EQ(TableTexts(), c.sortedTexts) << c.document;
  }
}

// A found word ends where the rule ends it or where its checked range does, whichever is first:
// the bright word, the correction and the save stop there.
TEST_F(WordTableTest, AFoundWordEndsAtTheEndOfItsCheckedRange) {
  ASSERT_EQ(Load("tehwrold cat"), LoadResult::Loaded);
  // The ranges are replaced after the load, so the end is worked out from the ranges held now and
  // not from the table. The run tehwrold covers bytes 0 to 7: the first range stops it at 3, and
  // with the whole text checked it ends at 8. A position in no range gives itself back, an empty
  // word.
  check.Checked = {{{0, 3}, {9, 3}}, false};
  EXPECT_EQ(engine::FoundWordEnd(check, 0), 3u);
  EXPECT_EQ(engine::FoundWordEnd(check, 9), 12u);
  EXPECT_EQ(engine::FoundWordEnd(check, 4), 4u) << "outside every range";
  check.Checked = engine::WholeText;
  EXPECT_EQ(engine::FoundWordEnd(check, 0), 8u);
}

TEST_F(WordTableTest, LongRunsAreRecordedAs254AndComparedOnTheirFirst80) {
  ASSERT_EQ(Load(std::string(300, 'a') + " b"), LoadResult::Loaded);
  ASSERT_EQ(check.WordTable.size(), 2u);
  // The table is indexed from 0 but GetWordText counts from 1, so WordTable[0] and word 1 are the
  // same entry. Its run of 300 letters is recorded as 254 and read back as 80.
  EXPECT_EQ(check.WordTable[0].length, 254);
  EXPECT_EQ(engine::GetWordText(check, 1).Str(), std::string(80, 'A'));
  EXPECT_EQ(engine::GetWordText(check, 2).Str(), "B");
}

TEST_F(WordTableTest, EightThousandWordsLoadAndOneMoreIsTooMany) {
  std::string words;
  for (std::size_t i = 0; i < engine::WordTableCapacity; ++i) words += "w ";
  ASSERT_EQ(Load(words), LoadResult::Loaded);
  EXPECT_EQ(check.WordTable.size(), engine::WordTableCapacity);
  // A table that is exactly full is still a good load; only the start of one more word turns it
  // into TooManyWords. The table must not have grown past its capacity even then.
  EXPECT_EQ(Load(words + "x"), LoadResult::TooManyWords);
  EXPECT_LE(check.WordTable.size(), engine::WordTableCapacity);
}

TEST_F(WordTableTest, ADocumentThatCannotBeReopenedIsNotLoaded) {
  // The open succeeds while the file exists. The load then reopens it by name, so a file removed
  // in between is reported as CannotReopen instead of being read through the old handle.
  ASSERT_TRUE(engine::OpenTextFile(check.DocumentFile, Write("gone.txt", "words")));
  fs::remove(dir / "gone.txt");
  EXPECT_EQ(engine::LoadDocument(check), LoadResult::CannotReopen);
}

TEST_F(WordTableTest, LetterCaseAndBytesPastTheEightiethMakeNoDifference) {
  std::string a100 = std::string(100, 'a');
  // The table keeps an entry for each occurrence, so HELLO is there three times. The two long
  // words differ only at byte 101, past the compared 80, and so count as equal.
  ASSERT_EQ(Load("hello zed HELLO apple hello " + a100 + "x " + a100 + "b"), LoadResult::Loaded);
  EXPECT_EQ(TableTexts(), (std::vector<std::string>{std::string(80, 'A'), std::string(80, 'A'),
                                                    "APPLE", "HELLO", "HELLO", "HELLO", "ZED"}));
}

TEST_F(WordTableTest, TheStringOrderIsBytewiseAndPutsAStringBeforeItsExtensions) {
  struct Case {
    std::string a, b;
    bool less;
  };
  // Bytes compare as unsigned: \x80 comes after Z, where a signed char would put it first. The
  // apostrophe is below S, so CAT'S is less than CATS.
  const Case cases[] = {
      {"", "A", true},        {"A", "", false},      {"CAT", "CATS", true}, {"CAT'S", "CATS", true},
      {"CATS", "CAT", false}, {"ABC", "ABC", false}, {"Z", "\x80", true},   {"B", "AZ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::TextLess(c.a, c.b), c.less) << c.a << " " << c.b;
}

// Ties are where a sort can differ while looking right: each order of equal texts that the
// exchanges leave must be the one they leave.
enum class Shape { Random, Ascending, AscendingWithStrays, Descending };

// Draws words from the pool, orders them by shape, then lowers about a third of the letters. The
// case changes come after the ordering, so the document stays in compared order while equal words
// differ in their bytes. The same generator state gives the same document.
std::string RandomDocument(std::mt19937& random, int words, const std::vector<std::string>& pool,
                           Shape shape = Shape::Random) {
  std::vector<std::string> chosen;
  for (int i = 0; i < words; ++i) chosen.push_back(pool[random() % pool.size()]);
  if (shape != Shape::Random) std::sort(chosen.begin(), chosen.end());
  if (shape == Shape::Descending) std::reverse(chosen.begin(), chosen.end());
  if (shape == Shape::AscendingWithStrays)
    for (std::size_t i = 37; i < chosen.size(); i += 41) chosen[i] = pool[random() % 3];
  std::string document;
  for (std::string word : chosen) {
    for (char& c : word)
      if (random() % 3 == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    document += word;
    // The six separators are all non-letters, so neighbouring words never join and each drawn word
    // gives exactly one table entry. The index stops short of the literal's closing null.
    document += " \r\n,-1"[random() % 6];
  }
  return document;
}

TEST_F(WordTableTest, TheSortLeavesTheOrderTheExchangesOfBuiltTextsLeave) {
  // The pool is full of near and exact ties: words that part only at the eighth letter, prefixes
  // of each other, and runs of 81 and 90 Q that both compare as 80 Q, while the run of 79 sorts
  // just before them.
  const std::vector<std::string> pool = {"A",
                                         "AB",
                                         "ABC",
                                         "ABCDEF",
                                         "ABCDEFG",
                                         "ABCDEFGH",
                                         "ABCDEFGHI",
                                         "ABCDEFGX",
                                         "CAT",
                                         "CAT'S",
                                         "CATS",
                                         "'TIS",
                                         "ZEBRA",
                                         std::string(79, 'Q'),
                                         std::string(81, 'Q'),
                                         std::string(90, 'Q') + "R",
                                         std::string(200, 'M'),
                                         "QQQQQQQQQQ"};
  struct Case {
    unsigned seed;
    int words;
    Shape shape;
  };
  const Case cases[] = {
      {1, 7, Shape::Random},
      {2, 300, Shape::Random},
      {3, 2000, Shape::Random},
      {4, 7999, Shape::Random},
      {5, 8000, Shape::Random},
      {6, 3000, Shape::Ascending},
      {7, 3000, Shape::AscendingWithStrays},
      {8, 3000, Shape::Descending},
  };
  for (Case c : cases) {
    // Each case seeds its own generator, so its document does not depend on the cases before it.
    std::mt19937 random(c.seed);
    std::string document = RandomDocument(random, c.words, pool, c.shape);
    ASSERT_EQ(Load(document), LoadResult::Loaded);
    platform::TextFile file;
    ASSERT_TRUE(platform::OpenRead(file, (dir / "document.txt").string()));
    reference::Load expected = reference::LoadFile(file);
    // Starts are offsets into the buffer, so the buffers must agree before the entries can be
    // compared.
    ASSERT_EQ(Loaded(), expected.buffer);
    ASSERT_EQ(check.WordTable.size(), expected.table.size());
    // Equal texts can only be told apart by where they start, so comparing starts at every index
    // is what checks the order of ties.
    for (std::size_t k = 0; k < expected.table.size(); ++k) {
      ASSERT_EQ(check.WordTable[k].start, expected.table[k].start) << "seed " << c.seed << " " << k;
      ASSERT_EQ(check.WordTable[k].length, expected.table[k].length);
    }
  }
}

}  // namespace
