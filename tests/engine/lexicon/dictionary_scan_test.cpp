// The dictionary scan: the merge of the sorted words with the dictionary lines, the unknown
// list and its limit, and dictionaries of every shape the format allows or a user may bring.
#include "engine/lexicon/dictionary_scan.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "check_fixture.h"
#include "reference_engine.h"
#include "support/random_dictionary.h"

namespace {

using check_testing::CheckFixture;
using check_testing::DictionaryOf;
using engine::LoadResult;
using lexicon::ScanResult;
using Words = std::vector<std::string>;

using DictionaryScanTest = CheckFixture;

// The line holds the place in the file between calls: a seek reads on while the line sorts before
// the word and stops at the first that doesn't. That is why the words of a scan must come in
// ascending order.
TEST_F(DictionaryScanTest, SeekReadsForwardOnlyAsFarAsTheWord) {
  ASSERT_EQ(Load("", DictionaryOf({"ANT", "BEE", "CAT", "DOG"})), LoadResult::Loaded);
  engine::WordText line;
  EXPECT_TRUE(lexicon::SeekDictionaryWord(check.DictionaryFile, line, "BEE"));
  EXPECT_EQ(line.Str(), "BEE");
  EXPECT_TRUE(lexicon::SeekDictionaryWord(check.DictionaryFile, line,
                                          "BEE"));  // the same line, nothing read
  // BEE is less than BUG, so one line is read, and CAT, the first line past the word, stays for
  // the next seek.
  EXPECT_FALSE(lexicon::SeekDictionaryWord(check.DictionaryFile, line, "BUG"));
  EXPECT_EQ(line.Str(), "CAT");
  // CAT already sorts after ANT, so nothing is read and the word counts as missing, though the
  // file holds it further up.
  EXPECT_FALSE(lexicon::SeekDictionaryWord(check.DictionaryFile, line, "ANT"));  // never back
  // This uses up the last line, DOG, which stays in place. The line turns empty with the seek
  // after it.
  EXPECT_FALSE(lexicon::SeekDictionaryWord(check.DictionaryFile, line, "EEL"));
  EXPECT_EQ(line.Str(), "DOG");
  EXPECT_FALSE(
      lexicon::SeekDictionaryWord(check.DictionaryFile, line, "FLY"));  // at the end: an empty line
  EXPECT_EQ(line.Str(), "");
}

struct ScanCase {
  const char* what;
  std::string dictionary, document;
  Words unknown;  // in document order
  // Cases that don't name a result expect a scan that ran to its end.
  ScanResult result = ScanResult::Complete;
};

TEST_F(DictionaryScanTest, ScansListTheOccurrencesTheDictionaryLacks) {
  const std::string animals = DictionaryOf({"ANT", "CAT", "CAT'S", "CATS", "DOG", "MOUSE"});
  // Words are compared in upper case and dictionary lines as they are, so lower-case lines match
  // nothing. In the LF case after a CR LF the second LF opens the line, which is then not CAT. In
  // the case cut at 80, the line of 85 letters and the word of 100 both shrink to the same 80 and
  // match.
  const ScanCase cases[] = {
      {"all known", animals, "Cat, dog; cats and a cat's ant.", {"and", "a"}},
      {"each occurrence", animals, "teh cat teh dog Teh", {"teh", "teh", "Teh"}},
      {"no words", animals, "12 + 34 = 46.", {}},
      {"past the last line", animals, "zebra yak cat", {"zebra", "yak"}},
      {"the last line and after it", animals, "mouse zebra", {"zebra"}},
      {"empty dictionary", "", "yak zebra ant", {"yak", "zebra", "ant"}},
      {"lower case", DictionaryOf({"ant", "cat"}), "cat ant", {"cat", "ant"}},
      {"LF line ends read as one line", "ANT\nCAT\nDOG\n", "ant dog", {"ant", "dog"}},
      {"ends at a Ctrl-Z",
       "ANT\r\nCAT\r\n\x1A"
       "DOG\r\n",
       "dog cat",
       {"dog"}},
      {"repeated and empty lines", "\r\nANT\r\nANT\r\n\r\nCAT\r\nCAT\r\n", "cat ant cat", {}},
      {"blanks take part", DictionaryOf({"CAT "}), "cat", {"cat"}},
      {"an LF not after a CR is part of the line", "ANT\r\n\nCAT\r\n", "cat", {"cat"}},
      {"lines cut at 80", DictionaryOf({std::string(85, 'Q')}), std::string(100, 'q'), {}},
      {"no line end at the end", "ANT\r\nCAT", "cat ant", {}},
  };
  for (const ScanCase& c : cases) {
    ASSERT_EQ(Load(c.document, c.dictionary), LoadResult::Loaded) << c.what;
    EXPECT_EQ(lexicon::ScanDictionary(check), c.result) << c.what;
    // The scan meets the words in sorted order, yet the list must come out in document order:
    // zebra before yak, as the text has them.
    EXPECT_EQ(UnknownWords(), c.unknown) << c.what;
  }
}

// Words that sort as their number does, each once, in the reverse order in the document.
std::string NumberedWords(int count) {
  std::string document;
  for (int n = count - 1; n >= 0; --n) {
    std::string word = "w";
    // Turns the four decimal digits into letters, a for 0 to j for 9: 149 becomes wabej and 7
    // becomes waaah. The fixed width makes the order of the words that of the numbers.
    for (int d = 1000; d > 0; d /= 10) word += static_cast<char>('a' + (n / d) % 10);
    document += word + " ";
  }
  return document;
}

// The limit itself still fits: 100 unknown words end as a complete scan. One more gives the other
// result, and the list keeps the 100 found so far.
TEST_F(DictionaryScanTest, AHundredUnknownFitAndTheHundredAndFirstEndsTheScan) {
  ASSERT_EQ(Load(NumberedWords(100)), LoadResult::Loaded);
  EXPECT_EQ(lexicon::ScanDictionary(check), ScanResult::Complete);
  EXPECT_EQ(check.UnknownList.size(), 100u);

  ASSERT_EQ(Load(NumberedWords(150)), LoadResult::Loaded);
  EXPECT_EQ(lexicon::ScanDictionary(check), ScanResult::TooManyUnknown);
  ASSERT_EQ(check.UnknownList.size(), 100u);
  // The document starts with words 149 to 100, which the scan doesn't get to list. Words 99 to 0
  // are kept, and as each word takes 6 bytes with its blank, the first kept position is 50 * 6 =
  // 300.
  Words unknown = UnknownWords();
  // The first hundred in word order, WAAAA..WAAJJ, stand last in the document.
  EXPECT_EQ(unknown.front(), "waajj");
  EXPECT_EQ(unknown.back(), "waaaa");
  // Strictly ascending, so no position is listed twice.
  for (std::size_t k = 1; k < 100; ++k) EXPECT_LT(check.UnknownList[k - 1], check.UnknownList[k]);
}

// A check holds its own bytes, table, dictionary file and place in it, and unknown list: two
// checks alive at once, loaded, scanned and asked in turn, each give what they give alone.
TEST_F(DictionaryScanTest, TwoChecksOfDifferentDocumentsDoNotDisturbEachOther) {
  // Both are loaded before either is scanned, and each is looked at again after the other's scan,
  // so anything they shared would show up as a changed table, text or list.
  engine::Check letter, report;
  ASSERT_EQ(Load(letter, "Teh cat sat on teh mat.",
                 DictionaryOf({"CAT", "MAT", "ON", "SAT", "THE"}), "letter"),
            LoadResult::Loaded);
  ASSERT_EQ(Load(report, "zebra, yak: ant bee", DictionaryOf({"ANT", "BEE", "DOG"}), "report"),
            LoadResult::Loaded);
  EXPECT_EQ(lexicon::ScanDictionary(letter), ScanResult::Complete);
  EXPECT_EQ(TableTexts(report), (Words{"ANT", "BEE", "YAK", "ZEBRA"}));
  EXPECT_EQ(UnknownWords(letter), (Words{"Teh", "teh"}));
  EXPECT_TRUE(report.UnknownList.empty());
  EXPECT_EQ(lexicon::ScanDictionary(report), ScanResult::Complete);
  EXPECT_EQ(TableTexts(letter), (Words{"CAT", "MAT", "ON", "SAT", "TEH", "TEH"}));
  EXPECT_EQ(Loaded(letter), "Teh cat sat on teh mat.");
  EXPECT_EQ(UnknownWords(report), (Words{"zebra", "yak"}));
  // TEH stops at THE, the first line past it. In the report YAK uses up DOG and ZEBRA then runs
  // off the end, which leaves an empty line.
  EXPECT_EQ(letter.DictionaryLine.Str(), "THE");
  EXPECT_EQ(report.DictionaryLine.Str(), "");

  // One given back, the other goes on: loaded again and scanned, it finds the same.
  engine::ReleaseDocument(letter);
  // The unknown list outlives the release. Teh stands at byte 0 and teh at byte 15.
  EXPECT_EQ(letter.UnknownList, (std::vector<engine::Position>{0, 15}));
  ASSERT_EQ(engine::LoadDocument(report), LoadResult::Loaded);
  // The first scan read this dictionary to its end and a scan goes forward only, so the second one
  // starts on a freshly opened file.
  ASSERT_TRUE(engine::OpenTextFile(report.DictionaryFile, (dir / "report.dat").string()));
  EXPECT_EQ(lexicon::ScanDictionary(report), ScanResult::Complete);
  EXPECT_EQ(UnknownWords(report), (Words{"zebra", "yak"}));
  EXPECT_FALSE(platform::IsOpen(letter.DocumentFile));
  EXPECT_TRUE(platform::IsOpen(report.DocumentFile));
}

TEST_F(DictionaryScanTest, SortUnknownListPutsThePositionsInDocumentOrder) {
  // The values lie on both sides of 32767 and go up to 65000, so a comparison as signed 16-bit
  // numbers would put the large ones first.
  const std::vector<engine::Position> given = {40000, 7, 65000, 0, 32768, 12, 32767};
  check.UnknownList = given;
  lexicon::SortUnknownList(check);
  std::vector<engine::Position> sorted(given);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), check.UnknownList.begin()));
}

TEST_F(DictionaryScanTest, ScansMatchThePlainMergeOnRandomInputs) {
  // Fixed seeds give the same inputs in each run, and the seed in a failure message is enough to
  // repeat it.
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    std::mt19937 random(seed);
    std::string dictionary = testing_support::RandomDictionary(random, 20000 + random() % 150000);
    std::string document;
    for (int i = 0; i < 3000; ++i) {
      std::size_t length = 1 + random() % 9;
      // Four letters in both cases and the apostrophe make short words that repeat and often meet
      // a dictionary line.
      for (std::size_t k = 0; k < length; ++k) document += "ABCDabcd'"[random() % 9];
      document += " \r\n-"[random() % 4];
    }
    ASSERT_EQ(Load(document, dictionary), LoadResult::Loaded);
    ScanResult result = lexicon::ScanDictionary(check);
    // The reference reads the same files through handles of its own, as those of the check have
    // already been read from.
    platform::TextFile documentFile, dictionaryFile;
    ASSERT_TRUE(platform::OpenRead(documentFile, (dir / "document.txt").string()));
    ASSERT_TRUE(platform::OpenRead(dictionaryFile, (dir / "DICT.DAT").string()));
    reference::Scan expected =
        reference::ScanFile(dictionaryFile, reference::LoadFile(documentFile));
    EXPECT_EQ(result == ScanResult::TooManyUnknown, expected.tooManyUnknown) << seed;
    EXPECT_EQ(check.DictionaryLine.Str(), expected.lastLine) << seed;
    // The sizes must be equal before the comparison below, which would otherwise read past the end
    // of the shorter list.
    ASSERT_EQ(check.UnknownList.size(), expected.unknown.size()) << seed;
    EXPECT_TRUE(
        std::equal(expected.unknown.begin(), expected.unknown.end(), check.UnknownList.begin()))
        << seed;
  }
}

// A check without limits, loaded by both paths: the sorted table and its merge, and the
// distinct words from the table as found. Everything the scans leave must be the same.
class DistinctScanTest : public CheckFixture {
 protected:
  // Loads one document into two checks, one with the sorted table and one with the table as found,
  // runs the scan that fits each, and compares what they leave behind. Both get the same rule,
  // limits and personal list, so a difference can come from the two paths alone.
  void ExpectSameScans(const std::string& document, const std::string& dictionary,
                       const Words& personal, const std::string& what,
                       const engine::WordRule& rule = engine::ByteWordRule) {
    engine::Check sorted(rule, engine::WholeDocumentLimits);
    engine::Check found(rule, engine::WholeDocumentLimits);
    ASSERT_EQ(Load(sorted, document, dictionary, "sorted"), LoadResult::Loaded) << what;
    // Load has written the files for the first check. The second opens the same ones, so both read
    // identical bytes.
    ASSERT_TRUE(engine::OpenTextFile(found.DocumentFile, (dir / "sorted.txt").string()));
    ASSERT_TRUE(engine::OpenTextFile(found.DictionaryFile, (dir / "sorted.dat").string()));
    // The table stays in the order the words were found, which ScanDistinctWords takes and the
    // merge in ScanDictionary could not.
    ASSERT_EQ(engine::LoadDocument(found, engine::TableOrder::AsFound), LoadResult::Loaded);
    EXPECT_EQ(lexicon::ScanDictionary(sorted, personal), ScanResult::Complete) << what;
    EXPECT_EQ(lexicon::ScanDistinctWords(found, personal), ScanResult::Complete) << what;
    // The last line read must agree too, so the distinct words have to go through the dictionary
    // as far as the sorted table does.
    EXPECT_EQ(found.DictionaryLine.Str(), sorted.DictionaryLine.Str()) << what;
    ASSERT_EQ(found.UnknownList.size(), sorted.UnknownList.size()) << what;
    EXPECT_TRUE(found.UnknownList == sorted.UnknownList) << what;
    engine::ReleaseDocument(sorted);
    engine::ReleaseDocument(found);
  }
  // Some of the document's compared texts, ascending and distinct, as a personal list holds them.
  static Words SomeTexts(std::mt19937& random, const std::string& document) {
    // The set gives the ascending order and the single copies that a personal list needs.
    std::set<std::string> texts;
    for (const engine::WordSpan& span : engine::WordSpans(engine::ByteWordRule, document))
      if (random() % 7 == 0)
        texts.insert(engine::ComparedText(document.substr(span.start, span.length)));
    return Words(texts.begin(), texts.end());
  }
};

TEST_F(DistinctScanTest, OnlyChecksWithoutLimitsScanDistinctWords) {
  EXPECT_TRUE(lexicon::ScansDistinctWords(engine::WholeDocumentLimits));
  EXPECT_FALSE(lexicon::ScansDistinctWords(engine::ScreenLimits));
  engine::CheckLimits unknownCapped = engine::WholeDocumentLimits;
  // A cap on the unknown words is enough by itself to rule out the distinct scan, even with every
  // other limit as in WholeDocumentLimits.
  unknownCapped.unknown = 100;
  EXPECT_FALSE(lexicon::ScansDistinctWords(unknownCapped));
}

TEST_F(DistinctScanTest, TheDistinctWordsGiveTheSortedMergesUnknownList) {
  const std::string animals = DictionaryOf({"ANT", "CAT", "CAT'S", "CATS", "DOG", "MOUSE"});
  const std::string longWord(300, 'q');
  struct Case {
    const char* what;
    std::string document;
    Words personal;
  };
  // The two long words differ in their 301st letter alone, past the part that is compared. They
  // count as one text, yet both places must be listed. In the personal list case teh and zebra
  // become known, which leaves yak as the one unknown word.
  const Case cases[] = {
      {"each occurrence, any case", "teh cat Teh dog TEH cats ant", {}},
      {"the personal list's words known", "teh cat yak dog zebra", {"TEH", "ZEBRA"}},
      {"past the last line", "zebra yak mouse cat", {}},
      {"words longer than the compared text", longWord + " cat " + longWord + "r", {}},
      {"a word that ends the file", "cat dog cats'", {}},
      {"one letter at the very end", "cat, dog: x", {}},
      {"no words", "12 + 34 = 46.", {}},
      {"empty file", "", {}},
  };
  // Every case must also hold without its expected words being spelled out: the sorted merge,
  // tested above on its own, sets the answer.
  for (const Case& c : cases) ExpectSameScans(c.document, animals, c.personal, c.what);
}

// Random documents of few letters, so that words repeat, on random dictionaries of every shape;
// the large ones hold more words than the table's Shell order keeps.
// Unicode words, and words an apostrophe elides: known when their parts are, both ways alike.
TEST_F(DistinctScanTest, TheDistinctWordsKnowUnicodeWordsAndElisionsAsTheSortedMergeDoes) {
  // The lines are in byte order: the accented capital starts with byte C3, above all ASCII
  // letters, so its word comes last. L' is a line of its own, which lets the part before an
  // apostrophe be known.
  const std::string dictionary = "CAF\xC3\x89\r\nET\r\nHIVER\r\nL'\r\n\xC3\x89T\xC3\x89\r\n";
  const std::string document =
      "L'\xC3\xA9t\xC3\xA9, l'hiver et qu'il caf\xC3\xA9 CAFE\xCC\x81 zzz l'zzz "
      "\xC3\xA9t\xC3\xA9\n";
  ExpectSameScans(document, dictionary, {}, "french", engine::UnicodeWordRule);
  engine::Check found(engine::UnicodeWordRule, engine::WholeDocumentLimits);
  ASSERT_EQ(Load(found, document, dictionary, "found"), LoadResult::Loaded);
  ASSERT_EQ(lexicon::ScanDistinctWords(found, {}), ScanResult::Complete);
  std::vector<std::string> unknown;
  // The list holds the start of each word alone, so its end is worked out again by the same word
  // rule.
  for (engine::Position p : found.UnknownList)
    unknown.push_back(
        document.substr(p, engine::WordEnd(engine::UnicodeWordRule, document, p) - p));
  // l'zzz is unknown because of zzz, although L' is a line. CAFE with a separate combining accent
  // is absent here, so it matched the line that has the accented letter as one character.
  EXPECT_EQ(unknown, (std::vector<std::string>{"qu'il", "zzz", "l'zzz"}));
  engine::ReleaseDocument(found);
}

TEST_F(DistinctScanTest, TheDistinctWordsGiveTheSortedMergesOnRandomInputs) {
  for (unsigned seed : {21u, 22u, 23u, 24u}) {
    std::mt19937 random(seed);
    std::string dictionary = testing_support::RandomDictionary(random, 20000 + random() % 150000);
    // Odd seeds make small documents and even seeds make ones of 90000 words, so both sizes of
    // table are tried.
    const int words = seed % 2 ? 3000 : 90000;
    std::string document;
    for (int i = 0; i < words; ++i) {
      // About one word in 40 has 70 to 99 characters, on both sides of the 80 that are compared,
      // so some differ only in the part that is cut off.
      std::size_t length = random() % 40 == 0 ? 70 + random() % 30 : 1 + random() % 9;
      for (std::size_t k = 0; k < length; ++k) document += "ABCDabcd'"[random() % 9];
      document += " \r\n-"[random() % 4];
    }
    ExpectSameScans(document, dictionary, {}, "seed " + std::to_string(seed));
    ExpectSameScans(document, dictionary, SomeTexts(random, document),
                    "seed " + std::to_string(seed) + " with a personal list");
  }
}

// Real prose of many hands on the master dictionary the build makes.
TEST_F(DistinctScanTest, TheDistinctWordsGiveTheSortedMergesOnDebianProse) {
  const std::filesystem::path licenses = "/usr/share/common-licenses";
  const std::filesystem::path dictionaryPath =
      std::filesystem::path(WW_TEST_BUILD_DIR) / "DICT.DAT";
  // Both inputs depend on the machine and the build, so the test is skipped, not failed, when one
  // is absent.
  if (!std::filesystem::is_directory(licenses) || !std::filesystem::exists(dictionaryPath))
    GTEST_SKIP() << "no licence texts or no built dictionary";
  std::string document;
  // The order of the entries is unspecified and may differ between machines. That does no harm, as
  // the two scans are compared on the same joined text.
  for (const auto& entry : std::filesystem::directory_iterator(licenses)) {
    // Leaves out folders. The query follows symbolic links, so a link to a licence text adds that
    // text once more.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    document += std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::ifstream in(dictionaryPath, std::ios::binary);
  const std::string dictionary(std::istreambuf_iterator<char>(in), {});
  std::mt19937 random(31);
  ExpectSameScans(document, dictionary, {}, "licences");
  ExpectSameScans(document, dictionary, SomeTexts(random, document), "licences, personal list");
}

}  // namespace
