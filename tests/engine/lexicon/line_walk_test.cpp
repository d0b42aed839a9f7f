// The line walk must give what ReadLine in a loop gives, wherever lines and blocks meet, and
// stop at a Ctrl-Z where ReadLine stops.
#include "engine/lexicon/line_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/dos_files.h"
#include "platform/pc/text_file_fixture.h"
#include "support/random_dictionary.h"

namespace {

using TextBlocksTest = text_file_testing::TextFileFixture;

// The dictionary order: bytewise as unsigned values, a string before its extensions.
bool ByteOrderLess(std::string_view a, std::string_view b) {
  return a < b;
}

// Lines of "AAAAAA" shifted so that the first block ends `shift` bytes into the last one,
// then a CR LF and the tail: the next block begins with whatever the tail starts with.
std::string AcrossTheBlockBoundary(std::size_t shift, const std::string& tail) {
  const std::string line = "AAAAAA\r\n";
  std::string bytes = std::string(shift, 'A') + "\r\n";
  for (std::size_t k = 0; k < platform::TextBufferSize / line.size(); ++k) bytes += line;
  bytes.resize(platform::TextBufferSize - 2 + shift % 4);
  return bytes + "\r\n" + tail;
}

TEST_F(TextBlocksTest, TheBlockReaderReadsAsReadLineDoes) {
  struct Case {
    unsigned seed;
    std::size_t bytes;
  };
  for (Case c : {Case{1, 500}, Case{2, 70000}, Case{3, 140000}, Case{4, 200000}, Case{5, 66000},
                 Case{6, 131072}, Case{7, 3000}, Case{8, 90000}}) {
    std::mt19937 random(c.seed);
    std::string path = Make("lines.dat", testing_support::RandomDictionary(random, c.bytes));
    platform::TextFile fast, plain;
    ASSERT_TRUE(platform::OpenRead(fast, path));
    ASSERT_TRUE(platform::OpenRead(plain, path));
    std::string plainLine;
    std::string key;
    for (int step = 0; step < 4000 && !platform::AtEnd(plain); ++step) {
      key += static_cast<char>('A' + random() % 4);
      if (key.size() > 1 + random() % 8) key.erase(0, 1 + random() % key.size());
      if (random() % 30 == 0) key = std::string(75 + random() % 6, 'D');
      platform::BoundedString<platform::TextLineCapacity> fastLine;
      lexicon::ReadLinesBelow(fast, key, fastLine);
      platform::BoundedString<platform::TextLineCapacity> read;
      do {
        platform::ReadLine(plain, read);
      } while (ByteOrderLess(read.View(), key) && !platform::AtEnd(plain));
      ASSERT_EQ(fastLine.Str(), read.Str()) << "seed " << c.seed << " step " << step;
      ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
      ASSERT_EQ(platform::ReadByte(fast), platform::ReadByte(plain));
    }
  }
}

// Every way the reader's block boundary can fall on a line: inside it, between CR and LF,
// right after the LF, with a Ctrl-Z or an LF-less CR as the next block's first byte.
TEST_F(TextBlocksTest, TheBlockReaderReadsAcrossEveryBlockBoundary) {
  const std::string tails[] = {"C\r\n",
                               "\x1A"
                               "C\r\n",
                               "\r\nC\r\n", "\nC\r\n", "AB\r\nC"};
  for (std::size_t shift = 0; shift < 10; ++shift) {
    for (const std::string& tail : tails) {
      std::string path = Make("edge.dat", AcrossTheBlockBoundary(shift, tail));
      for (std::string key : {"B", "AAAAAA", "AAAAAAA", "C", "D"}) {
        platform::TextFile fast, plain;
        ASSERT_TRUE(platform::OpenRead(fast, path));
        ASSERT_TRUE(platform::OpenRead(plain, path));
        for (int seek = 0; seek < 3; ++seek) {
          platform::BoundedString<platform::TextLineCapacity> fastLine, read;
          lexicon::ReadLinesBelow(fast, key, fastLine);
          do {
            platform::ReadLine(plain, read);
          } while (ByteOrderLess(read.View(), key) && !platform::AtEnd(plain));
          ASSERT_EQ(fastLine.Str(), read.Str()) << shift << " " << key << " " << seek;
          ASSERT_EQ(platform::AtEnd(fast), platform::AtEnd(plain));
          key += "Z";
        }
      }
    }
  }
}

TEST_F(TextBlocksTest, TheBlockReaderStopsAtACtrlZWhereReadLineDoes) {
  std::string lead;
  for (int k = 0; k < 20; ++k) lead += "AAAA" + std::string(1, char('A' + k)) + "\r\n";
  struct Case {
    std::string dictionary, key, line;
  };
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
    lexicon::ReadLinesBelow(file, c.key, line);
    EXPECT_EQ(line.Str(), c.line) << testing::PrintToString(c.dictionary.substr(lead.size() - 7));
    EXPECT_TRUE(platform::AtEnd(file));
  }
}

// What ReadLine in a loop gives for ascending keys, each walked to only when the line so far is
// below it: whether the line it stops at equals the key.
std::vector<bool> FoundByReadLine(const std::string& path, const std::vector<std::string>& keys) {
  platform::TextFile plain;
  EXPECT_TRUE(platform::OpenRead(plain, path));
  std::vector<bool> found;
  std::string line;
  for (const std::string& key : keys) {
    if (ByteOrderLess(line, key)) {
      platform::BoundedString<platform::TextLineCapacity> read;
      if (!platform::AtEnd(plain)) {
        do {
          platform::ReadLine(plain, read);
        } while (ByteOrderLess(read.View(), key) && !platform::AtEnd(plain));
      }
      line = read.Str();
    }
    found.push_back(line == key);
  }
  return found;
}

std::vector<bool> FoundInOneWalk(const std::string& path, const std::vector<std::string>& keys) {
  platform::TextFile file;
  EXPECT_TRUE(platform::OpenRead(file, path));
  std::vector<std::string_view> views(keys.begin(), keys.end());
  std::vector<bool> found(keys.size(), false);
  lexicon::FindKeysInLines(file, views, found);
  return found;
}

// Ascending distinct keys: lines of the dictionary cut to the bytes kept (so that many are
// found), their prefixes and extensions, random words of its letters, some long; some with bytes
// at or below the line ends, so that both ways of comparing lines with keys are taken.
std::vector<std::string> RandomKeys(std::mt19937& random, const std::string& dictionary,
                                    std::size_t count) {
  std::vector<std::string> keys;
  for (std::size_t k = 0; k < count; ++k) {
    std::string key;
    std::size_t at = dictionary.find('\n', random() % dictionary.size());
    if (random() % 3 != 0 && at != std::string::npos) {
      key = dictionary.substr(at + 1, dictionary.find_first_of("\r\x1A", at + 1) - at - 1);
      key.resize(std::min(key.size(), platform::TextLineCapacity));
      if (random() % 4 == 0) key.resize(key.size() / 2);
      if (random() % 4 == 0) key += 'A';
    } else {
      std::size_t length = random() % 15 == 0 ? 70 + random() % 11 : 1 + random() % 12;
      for (std::size_t i = 0; i < length; ++i) key += static_cast<char>('A' + random() % 4);
    }
    if (key.empty()) key = "A";
    if (random() % 40 == 0) key[random() % key.size()] = "\x01\r\x1A'"[random() % 4];
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

TEST_F(TextBlocksTest, OneWalkFindsTheKeysReadLineFinds) {
  struct Case {
    unsigned seed;
    std::size_t bytes, keys;
    bool shuffled;  // lines out of order: the walk must still stop where ReadLine stops
  };
  const Case cases[] = {{1, 500, 50, false},      {2, 70000, 3000, false}, {3, 140000, 200, false},
                        {4, 200000, 9000, false}, {5, 66000, 20, true},    {6, 131072, 5000, true},
                        {7, 3000, 400, false},    {8, 90000, 1, false},    {9, 1000, 2000, false}};
  for (const Case& c : cases) {
    std::mt19937 random(c.seed);
    std::string dictionary = testing_support::RandomDictionary(random, c.bytes);
    if (c.shuffled) {
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < dictionary.size();) {
        std::size_t cr = std::min(dictionary.find('\r', at), dictionary.size() - 1);
        lines.push_back(dictionary.substr(at, cr + 1 - at) + "\n");
        at = cr + 1;
      }
      std::shuffle(lines.begin(), lines.end(), random);
      dictionary.clear();
      for (const std::string& line : lines) dictionary += line;
    }
    std::string path = Make("walk.dat", dictionary);
    std::vector<std::string> keys = RandomKeys(random, dictionary, c.keys);
    EXPECT_EQ(FoundInOneWalk(path, keys), FoundByReadLine(path, keys)) << "seed " << c.seed;
  }
}

// The block boundary on every byte of a line, between CR and LF, before a Ctrl-Z or a lone CR.
TEST_F(TextBlocksTest, OneWalkFindsKeysAcrossEveryBlockBoundary) {
  const std::string tails[] = {"C\r\n",
                               "\x1A"
                               "C\r\n",
                               "\r\nC\r\n",
                               "\nC\r\n",
                               "AB\r\nC",
                               "C",
                               "\rAC\rC\x1A"};
  const std::vector<std::string> keySets[] = {
      {"AAAAAA", "AB", "C"}, {"AAAAAAA", "AC", "C", "D"}, {"B"}, {"A", "AAAAAA", "ABZ", "AC"}};
  for (std::size_t shift = 0; shift < 12; ++shift) {
    for (const std::string& tail : tails) {
      std::string path = Make("edge.dat", AcrossTheBlockBoundary(shift, tail));
      for (const std::vector<std::string>& keys : keySets)
        EXPECT_EQ(FoundInOneWalk(path, keys), FoundByReadLine(path, keys))
            << shift << " " << testing::PrintToString(tail) << " " << keys.front();
    }
  }
}

}  // namespace
