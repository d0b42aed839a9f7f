// The block reader must give what ReadLine in a loop gives, wherever lines and blocks meet, and
// stop at a Ctrl-Z where ReadLine stops.
#include "platform/text_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "support/random_dictionary.h"
#include "text_file_fixture.h"

namespace {

using TextBlocksTest = text_file_testing::TextFileFixture;

// The dictionary order: bytewise as unsigned values, a string before its extensions.
bool ByteOrderLess(std::string_view a, std::string_view b) {
  // string_view compares through char_traits, which orders char as unsigned even where char is
  // signed, so a byte of 0xC8 sorts after 'Z'.
  return a < b;
}

// Two handles walk the same file: fast seeks with ReadLinesBelow, plain steps with ReadLine until
// a line is not below the key. After each seek the line, the end state and the next byte must
// agree, so a reader that returns the right text but stops at the wrong position still fails.
TEST_F(TextBlocksTest, TheBlockReaderReadsAsReadLineDoes) {
  struct Case {
    unsigned seed;
    std::size_t bytes;
  };
  for (Case c : {Case{1, 500}, Case{2, 70000}, Case{3, 140000}, Case{4, 200000}, Case{5, 66000},
                 Case{6, 131072}, Case{7, 3000}, Case{8, 90000}}) {
    // One generator makes both the file and the walk of keys, so the seed and step printed by a
    // failure are enough to repeat it.
    std::mt19937 random(c.seed);
    std::string path = Make("lines.dat", testing_support::RandomDictionary(random, c.bytes));
    platform::TextFile fast, plain;
    ASSERT_TRUE(platform::OpenRead(fast, path));
    ASSERT_TRUE(platform::OpenRead(plain, path));
    std::string plainLine;
    std::string key;
    for (int step = 0; step < 4000 && !platform::AtEnd(plain); ++step) {
      key += static_cast<char>('A' + random() % 4);
      // The limit is drawn from 1 to 8, so a key of nine or more characters is always cut. The cut
      // takes 1 to key.size() characters from the front and can leave the key empty. Keys
      // therefore also fall between steps, and a seek may start beyond its key.
      if (key.size() > 1 + random() % 8) key.erase(0, 1 + random() % key.size());
      // 75 to 80 D's sort above any shorter key of the letters A to D, so such a seek can pass
      // over many lines at once.
      if (random() % 30 == 0) key = std::string(75 + random() % 6, 'D');
      platform::BoundedString<platform::TextLineCapacity> fastLine;
      platform::ReadLinesBelow(fast, key, fastLine);
      platform::BoundedString<platform::TextLineCapacity> read;
      // The first read comes before the comparison, so an empty key, or one below the current
      // line, still takes one line. If the end comes first, the last line read is the answer
      // although it is below the key.
      do {
        platform::ReadLine(plain, read);
      } while (ByteOrderLess(read.View(), key) && !platform::AtEnd(plain));
      ASSERT_EQ(fastLine.Str(), read.Str()) << "seed " << c.seed << " step " << step;
      ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
      // This takes a byte from both handles, so the next seek may begin inside a line or between
      // its CR and LF.
      ASSERT_EQ(platform::ReadByte(fast), platform::ReadByte(plain));
    }
  }
}

// Every way the reader's block boundary can fall on a line: inside it, between CR and LF,
// right after the LF, with a Ctrl-Z or an LF-less CR as the next block's first byte.
TEST_F(TextBlocksTest, TheBlockReaderReadsAcrossEveryBlockBoundary) {
  const std::string line = "AAAAAA\r\n";
  const std::size_t lines = platform::TextBufferSize / line.size();
  // The literals are split after \x1A because the C that follows is a hex digit and would become
  // part of the escape.
  const std::string tails[] = {"C\r\n",
                               "\x1A"
                               "C\r\n",
                               "\r\nC\r\n", "\nC\r\n", "AB\r\nC"};
  for (std::size_t shift = 0; shift < 10; ++shift) {
    for (const std::string& tail : tails) {
      std::string bytes = std::string(shift, 'A') + "\r\n";
      for (std::size_t k = 0; k < lines; ++k) bytes += line;
      // The length places the CR LF added next around the boundary. With shift 0 the pair ends the
      // block, with 1 the LF opens the next block, with 2 the CR does, and with 3 one byte of
      // filler comes before it.
      bytes.resize(platform::TextBufferSize - 2 + shift % 4);
      bytes += "\r\n" + tail;
      std::string path = Make("edge.dat", bytes);
      // "AAAAAA" equals a whole filler line and must stop there, while "AAAAAAA" sorts just after
      // it and must pass them all. "D" is above every tail and runs to the end.
      for (std::string key : {"B", "AAAAAA", "AAAAAAA", "C", "D"}) {
        platform::TextFile fast, plain;
        ASSERT_TRUE(platform::OpenRead(fast, path));
        ASSERT_TRUE(platform::OpenRead(plain, path));
        for (int seek = 0; seek < 3; ++seek) {
          platform::BoundedString<platform::TextLineCapacity> fastLine, read;
          platform::ReadLinesBelow(fast, key, fastLine);
          do {
            platform::ReadLine(plain, read);
          } while (ByteOrderLess(read.View(), key) && !platform::AtEnd(plain));
          ASSERT_EQ(fastLine.Str(), read.Str()) << shift << " " << key << " " << seek;
          ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
          // The next seek goes on from the same position with a slightly higher key: B, BZ, BZZ.
          key += "Z";
        }
      }
    }
  }
}

TEST_F(TextBlocksTest, TheBlockReaderStopsAtACtrlZWhereReadLineDoes) {
  std::string lead;
  // Twenty lines, AAAAA to AAAAT, seven bytes each and all below the keys used here.
  for (int k = 0; k < 20; ++k) lead += "AAAA" + std::string(1, char('A' + k)) + "\r\n";
  struct Case {
    std::string dictionary, key, line;
  };
  // CCC would satisfy the key C, so getting BBB shows that nothing after the Ctrl-Z was read. BBB
  // counts as a line whether CR LF, a lone CR or nothing stands before the Ctrl-Z. A Ctrl-Z
  // directly after the lead adds no empty line: AAAAT remains the answer.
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
    ASSERT_TRUE(platform::OpenRead(file, Make("z.dat", c.dictionary + after)));
    platform::BoundedString<platform::TextLineCapacity> line;
    platform::ReadLinesBelow(file, c.key, line);
    // The message starts at the last seven bytes of the lead, which leaves out the nineteen lines
    // before them.
    EXPECT_EQ(line.Str(), c.line) << testing::PrintToString(c.dictionary.substr(lead.size() - 7));
    EXPECT_TRUE(platform::AtEnd(file));
  }
}

}  // namespace
