// The dictionary scan: the merge of the sorted words with the dictionary lines, the unknown
// list and its limit, and dictionaries of every shape the format allows or a user may bring.
#include "engine/dictionary_scan.h"

#include <random>

#include "check_fixture.h"
#include "platform/text_blocks.h"
#include "reference_engine.h"

namespace {

using check::Check;
using check::LoadResult;
using check::ScanResult;
using check_testing::CheckFixture;
using check_testing::DictionaryOf;
using Words = std::vector<std::string>;

using DictionaryScanTest = CheckFixture;

// Checks a merge that takes the document's words in sorted order, walks a sorted dictionary
// forward and lists the positions of the words it lacks, put back in document order. Fixed cases
// pin the rules for lines, Ctrl-Z and the limit of a hundred. ReadLinesBelow runs beside a
// ReadLine loop on a second handle to the same file, and the whole scan beside a reference scan.
// Random input comes from fixed seeds, so a failure repeats. A seek starts from the line the last
// one left, so the order of calls matters.
TEST_F(DictionaryScanTest, SeekReadsForwardOnlyAsFarAsTheWord) {
  ASSERT_EQ(Load("", DictionaryOf({"ANT", "BEE", "CAT", "DOG"})), LoadResult::Loaded);
  check::WordText line;
  EXPECT_TRUE(check::SeekDictionaryWord(line, "BEE"));
  EXPECT_EQ(line.Str(), "BEE");
  EXPECT_TRUE(check::SeekDictionaryWord(line, "BEE"));  // the same line, nothing read
  // BUG falls between BEE and CAT. Reading stops at the first line not below the word, and CAT
  // stays in line for the next seek to start from.
  EXPECT_FALSE(check::SeekDictionaryWord(line, "BUG"));
  EXPECT_EQ(line.Str(), "CAT");
  EXPECT_FALSE(check::SeekDictionaryWord(line, "ANT"));  // never back
  // DOG, the last line, is below EEL, so the seek stops because the file has ended and leaves DOG
  // in place. The next seek has to read again and finds nothing.
  EXPECT_FALSE(check::SeekDictionaryWord(line, "EEL"));
  EXPECT_EQ(line.Str(), "DOG");
  EXPECT_FALSE(check::SeekDictionaryWord(line, "FLY"));  // at the end: an empty line
  EXPECT_EQ(line.Str(), "");
}

struct ScanCase {
  const char* what;
  std::string dictionary, document;
  Words unknown;  // in document order
  ScanResult result = ScanResult::Complete;
};

TEST_F(DictionaryScanTest, ScansListTheOccurrencesTheDictionaryLacks) {
  const std::string animals = DictionaryOf({"ANT", "CAT", "CAT'S", "CATS", "DOG", "MOUSE"});
  // Document words are compared in upper case but dictionary lines byte for byte, so a line "ant"
  // does not match the word ant. The line of 85 Q and the word of 100 q are both cut to 80 and so
  // are equal.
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
    // The cases share one fixture. Load writes the same two files anew, and a scan must not carry
    // over unknown words from the case before.
    ASSERT_EQ(Load(c.document, c.dictionary), LoadResult::Loaded) << c.what;
    EXPECT_EQ(check::ScanDictionary(), c.result) << c.what;
    EXPECT_EQ(UnknownWords(), c.unknown) << c.what;
  }
}

// Words that sort as their number does, each once, in the reverse order in the document.
std::string NumberedWords(int count) {
  std::string document;
  // Counting down puts the lowest word last, so word order and document order are opposite and a
  // list left in word order would show.
  for (int n = count - 1; n >= 0; --n) {
    std::string word = "w";
    // Four digits are written with a for 0 up to j for 9, so 42 becomes waaec. The fixed length
    // makes word order the same as number order and keeps the words distinct up to a count of
    // 10000.
    for (int d = 1000; d > 0; d /= 10) word += static_cast<char>('a' + (n / d) % 10);
    document += word + " ";
  }
  return document;
}

TEST_F(DictionaryScanTest, AHundredUnknownFitAndTheHundredAndFirstEndsTheScan) {
  // No dictionary text is given, so every word is unknown.
  ASSERT_EQ(Load(NumberedWords(100)), LoadResult::Loaded);
  EXPECT_EQ(check::ScanDictionary(), ScanResult::Complete);
  EXPECT_EQ(Check.UnknownCount, 100);

  ASSERT_EQ(Load(NumberedWords(150)), LoadResult::Loaded);
  EXPECT_EQ(check::ScanDictionary(), ScanResult::TooManyUnknown);
  ASSERT_EQ(Check.UnknownCount, 100);
  Words unknown = UnknownWords();
  // The first hundred in word order, WAAAA..WAAJJ, stand last in the document.
  EXPECT_EQ(unknown.front(), "waajj");
  EXPECT_EQ(unknown.back(), "waaaa");
  // Strictly rising: the list is sorted even when the scan breaks off, and no position is in it
  // twice.
  for (std::size_t k = 1; k < 100; ++k) EXPECT_LT(Check.UnknownList[k - 1], Check.UnknownList[k]);
}

TEST_F(DictionaryScanTest, SortUnknownListPutsThePositionsInDocumentOrder) {
  // Values on both sides of 32767 show that positions compare as unsigned. As signed 16-bit
  // numbers, 32768, 40000 and 65000 would be negative and come before 0.
  const std::vector<check::Position> given = {40000, 7, 65000, 0, 32768, 12, 32767};
  // The list is filled by hand, without a scan; UnknownCount tells the sort how many entries of
  // the array are in use.
  Check.UnknownCount = static_cast<std::uint16_t>(given.size());
  std::copy(given.begin(), given.end(), Check.UnknownList.begin());
  check::SortUnknownList();
  std::vector<check::Position> sorted(given);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), Check.UnknownList.begin()));
}

// The block reader must give what ReadLine in a loop gives, wherever lines and blocks meet.
std::string RandomDictionary(std::mt19937& random, std::size_t bytes) {
  // CR LF fills three of the seven places and so is the most frequent end. The others bring in a
  // lone CR, a lone LF and doubled bytes.
  static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\n\n", "\r\r\n"};
  std::vector<std::string> words;
  std::size_t total = 0;
  while (total < bytes) {
    // About one word in twelve has 70 to 99 letters, on both sides of the cut at 80; the rest have
    // 1 to 12.
    std::size_t length = random() % 12 == 0 ? 70 + random() % 30 : 1 + random() % 12;
    std::string word;
    // With four letters to draw from, words often repeat or begin alike, so comparisons go deep
    // into them.
    for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('A' + random() % 4);
    // The byte can take any value, CR, LF and Ctrl-Z included, so a line or the whole text may end
    // inside a word.
    if (random() % 50 == 0) word[random() % word.size()] = static_cast<char>(random() % 256);
    total += word.size() + 2;
    words.push_back(word);
    if (random() % 40 == 0) words.push_back("");
  }
  // Sorting comes before the line ends are added, so lines as read may still be out of order:
  // after CR LF LF the next one begins with an LF. The readers have to agree on those too.
  std::sort(words.begin(), words.end());
  std::string dictionary;
  for (const std::string& word : words) {
    dictionary += word;
    dictionary += ends[random() % 7];
    if (dictionary.size() >= bytes) break;
  }
  if (random() % 4 == 0) dictionary[random() % dictionary.size()] = '\x1A';
  return dictionary;
}

TEST_F(DictionaryScanTest, TheBlockReaderReadsAsReadLineDoes) {
  struct Case {
    unsigned seed;
    std::size_t bytes;
  };
  for (Case c : {Case{1, 500}, Case{2, 70000}, Case{3, 140000}, Case{4, 200000}, Case{5, 66000},
                 Case{6, 131072}, Case{7, 3000}, Case{8, 90000}}) {
    // The standard fixes the numbers mt19937 gives for a seed. Taking them with % avoids the
    // library's distributions, whose results may differ between implementations.
    std::mt19937 random(c.seed);
    std::string path = Write("lines.dat", RandomDictionary(random, c.bytes));
    platform::TextFile fast, plain;
    ASSERT_TRUE(platform::OpenRead(fast, path));
    ASSERT_TRUE(platform::OpenRead(plain, path));
    std::string plainLine;
    std::string key;
    for (int step = 0; step < 4000 && !platform::AtEnd(plain); ++step) {
      // The key grows by a letter and, once longer than a random limit of 1 to 8, loses one or
      // more from its front. Keys therefore rise and fall and may be empty.
      key += static_cast<char>('A' + random() % 4);
      if (key.size() > 1 + random() % 8) key.erase(0, 1 + random() % key.size());
      // D is the highest of the four letters, so this key skips far ahead, and its 75 to 80 bytes
      // bring it close to the length at which lines are cut.
      if (random() % 30 == 0) key = std::string(75 + random() % 6, 'D');
      platform::BoundedString<platform::TextLineCapacity> fastLine;
      platform::ReadLinesBelow(fast, key, fastLine);
      platform::BoundedString<platform::TextLineCapacity> read;
      // A line is read before it is compared, so a call takes at least one even when the key is
      // below it; ReadLinesBelow has to do the same.
      do {
        platform::ReadLine(plain, read);
      } while (check::TextLess(read, key) && !platform::AtEnd(plain));
      ASSERT_EQ(fastLine.Str(), read.Str()) << "seed " << c.seed << " step " << step;
      ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
      // Equal lines could come from different places in the file; the next byte shows that both
      // readers stand at the same one.
      ASSERT_EQ(platform::ReadByte(fast), platform::ReadByte(plain));
    }
  }
}

// Every way the reader's block boundary can fall on a line: inside it, between CR and LF,
// right after the LF, with a Ctrl-Z or an LF-less CR as the next block's first byte.
TEST_F(DictionaryScanTest, TheBlockReaderReadsAcrossEveryBlockBoundary) {
  const std::string line = "AAAAAA\r\n";
  const std::size_t lines = platform::TextBufferSize / line.size();
  const std::string tails[] = {"C\r\n",
                               "\x1A"
                               "C\r\n",
                               "\r\nC\r\n", "\nC\r\n", "AB\r\nC"};
  for (std::size_t shift = 0; shift < 10; ++shift) {
    for (const std::string& tail : tails) {
      // The length of this first line shifts all the eight-byte lines after it against the block's
      // edge.
      std::string bytes = std::string(shift, 'A') + "\r\n";
      for (std::size_t k = 0; k < lines; ++k) bytes += line;
      // The next CR lands at the buffer size minus 2, minus 1, plus 0 or plus 1. With shift 0, CR
      // LF are the block's last two bytes and the tail opens the next block; with shift 1 the edge
      // parts CR from LF; with shift 2 the CR comes first in the new block.
      bytes.resize(platform::TextBufferSize - 2 + shift % 4);
      bytes += "\r\n" + tail;
      std::string path = Write("edge.dat", bytes);
      // B, C and D are above the lines of A and lead on to the tail, while AAAAAA meets a line
      // equal to it. key is a copy, so the Z added below stays within this pair of files.
      for (std::string key : {"B", "AAAAAA", "AAAAAAA", "C", "D"}) {
        platform::TextFile fast, plain;
        ASSERT_TRUE(platform::OpenRead(fast, path));
        ASSERT_TRUE(platform::OpenRead(plain, path));
        // The key rises by a Z after each seek, so the later ones start from wherever the reader
        // stopped.
        for (int seek = 0; seek < 3; ++seek) {
          platform::BoundedString<platform::TextLineCapacity> fastLine, read;
          platform::ReadLinesBelow(fast, key, fastLine);
          do {
            platform::ReadLine(plain, read);
          } while (check::TextLess(read, key) && !platform::AtEnd(plain));
          ASSERT_EQ(fastLine.Str(), read.Str()) << shift << " " << key << " " << seek;
          ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
          key += "Z";
        }
      }
    }
  }
}

TEST_F(DictionaryScanTest, TheBlockReaderStopsAtACtrlZWhereReadLineDoes) {
  std::string lead;
  // Twenty lines of 7 bytes, AAAAA to AAAAT, are below both keys used, so a seek passes over them
  // to reach the stop.
  for (int k = 0; k < 20; ++k) lead += "AAAA" + std::string(1, char('A' + k)) + "\r\n";
  struct Case {
    std::string dictionary, key, line;
  };
  // A last line below the key is still the answer when Ctrl-Z follows it; a reader that ran past
  // would return CCC for C. With DDD, or BBB for an equal key, the key ends the seek, and the file
  // must count as ended although more bytes follow.
  const Case cases[] = {
      {lead + "BBB\r\n\x1A"
              "CCC\r\n",
       "C", "BBB"},
      {lead + "BBB\r\x1A"
              "CCC\r\n",
       "C", "BBB"},
      {lead + "BBB\x1A"
              "CCC\r\n",
       "C", "BBB"},
      {lead + "\x1A"
              "BBB\r\n",
       "C", "AAAAT"},
      {lead + "DDD\r\n\x1A", "C", "DDD"},
      {lead + "BBB\r\n\x1A", "BBB", "BBB"},
      {"\x1A" + lead, "C", ""},
  };
  const std::string after(200, 'Z');  // so that the stop lies inside a full stretch
  for (const Case& c : cases) {
    platform::TextFile file;
    ASSERT_TRUE(platform::OpenRead(file, Write("z.dat", c.dictionary + after)));
    platform::BoundedString<platform::TextLineCapacity> line;
    platform::ReadLinesBelow(file, c.key, line);
    // The message starts at the last 7 bytes of lead's length, leaving out most of the lines the
    // cases share.
    EXPECT_EQ(line.Str(), c.line) << testing::PrintToString(c.dictionary.substr(lead.size() - 7));
    EXPECT_TRUE(platform::AtEnd(file));
  }
}

TEST_F(DictionaryScanTest, ScansMatchThePlainMergeOnRandomInputs) {
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    std::mt19937 random(seed);
    std::string dictionary = RandomDictionary(random, 20000 + random() % 150000);
    std::string document;
    for (int i = 0; i < 3000; ++i) {
      std::size_t length = 1 + random() % 9;
      // The dictionary's four letters in both cases make matches likely, and the apostrophe may
      // fall at the start, inside or at the end of a word.
      for (std::size_t k = 0; k < length; ++k) document += "ABCDabcd'"[random() % 9];
      document += " \r\n-"[random() % 4];
    }
    ASSERT_EQ(Load(document, dictionary), LoadResult::Loaded);
    ScanResult result = check::ScanDictionary();
    // The reference reads the files under the names Load gave them, through handles of its own, so
    // it does not depend on how far the check has read.
    platform::TextFile documentFile, dictionaryFile;
    ASSERT_TRUE(platform::OpenRead(documentFile, (dir / "document.txt").string()));
    ASSERT_TRUE(platform::OpenRead(dictionaryFile, (dir / "DICT.DAT").string()));
    reference::Scan expected =
        reference::ScanFile(dictionaryFile, reference::LoadFile(documentFile));
    EXPECT_EQ(result == ScanResult::TooManyUnknown, expected.tooManyUnknown) << seed;
    // The line the merge stopped on has to agree too; equal unknown words alone would not show a
    // scan that read too far.
    EXPECT_EQ(Check.DictionaryLine.Str(), expected.lastLine) << seed;
    // This has to be an ASSERT: the comparison below runs over the reference's count and would
    // otherwise reach entries the scan did not fill.
    ASSERT_EQ(Check.UnknownCount, expected.unknown.size()) << seed;
    EXPECT_TRUE(
        std::equal(expected.unknown.begin(), expected.unknown.end(), Check.UnknownList.begin()))
        << seed;
  }
}

}  // namespace
