// Making a dictionary of word lists by the word rule, and checking one line by line as the scan
// reads it.
#include "engine/lexicon/dictionary_maker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DictionaryMakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = fs::temp_directory_path() / ("ww-maker-" + std::to_string(::getpid()));
  }
  void TearDown() override { fs::remove(file); }
  std::string Write(const std::string& bytes) {
    // Each call replaces the file's former bytes, so a test can write case after case to one path.
    // The stream is closed before the path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file.string();
  }
  fs::path file;
};

TEST_F(DictionaryMakerTest, AWordListBecomesSortedUpperCaseCrLfLinesOfItsWholeWords) {
  // dog and Dog become one DOG. The accented word, the hyphenated one and the one of 81 letters
  // are each left out and counted under their own reason. The empty line adds to none of the three
  // counts, and the last word needs no line end.
  std::string list =
      Write("dog\r\ncat\nDog\ncaf\xC3\xA9\ne-mail\n" + std::string(81, 'a') + "\ndon't\n\nant");
  lexicon::GatheredWords words;
  lexicon::WordListCounts counts;
  ASSERT_FALSE(lexicon::GatherList(list, engine::ByteWordRule, words, counts));
  EXPECT_EQ(counts.otherBytes, 1u);
  EXPECT_EQ(counts.hyphens, 1u);
  EXPECT_EQ(counts.tooLong, 1u);
  std::string written;
  // The bytes are appended, so the result is the same whether they come in one piece or in many.
  lexicon::WriteDictionary(words, lexicon::SortedWords(words),
                           [&](std::string_view bytes) { written += bytes; });
  EXPECT_EQ(written, "ANT\r\nCAT\r\nDOG\r\nDON'T\r\n");
}

TEST_F(DictionaryMakerTest, TheCheckNamesTheFirstFaultAndItsLine) {
  struct Case {
    std::string bytes;
    std::size_t line;
    std::string fault;  // empty: valid, with line lines
  };
  // For a valid file the number is its count of lines, empty ones and an open last one included.
  // Nothing after a Ctrl-Z is checked. In the last case the order check looks past the empty line
  // and sets A against B.
  const Case cases[] = {
      {"A\r\nB\r\n", 2, ""},
      {"A\r\n\r\nB", 3, ""},
      {"A\r\nB\x1a"
       "a\n",
       2, ""},
      {"A\r\nB\nC\r\n", 2, "LF without CR"},
      {"A\r\n" + std::string(81, 'B') + "\r\n", 2, "line of 81 bytes, over 80"},
      {"A\r\nb\r\n", 2, "lower case in \"b\""},
      {"B\r\n\r\nA\r\n", 3, "out of order: \"A\" after \"B\""},
  };
  for (const Case& c : cases) {
    // A fault in the dictionary is still a successful check; the result is a failure when the file
    // can't be read.
    platform::Result<lexicon::DictionaryCheck> checked = lexicon::CheckDictionary(Write(c.bytes));
    ASSERT_TRUE(checked) << checked.Error().Reason();
    EXPECT_EQ(checked->lines, c.line) << c.bytes;
    EXPECT_EQ(checked->fault.substr(0, c.fault.size()), c.fault) << c.bytes;
    // The comparison above covers just the expected length, so an empty expectation would match
    // any fault. This line makes a valid file stay without one.
    EXPECT_EQ(checked->fault.empty(), c.fault.empty()) << c.bytes;
  }
}

TEST_F(DictionaryMakerTest, AnInputThatCannotBeReadIsTheFailure) {
  lexicon::GatheredWords words;
  lexicon::WordListCounts counts;
  platform::Outcome failure =
      lexicon::GatherList("/no/such/list", engine::ByteWordRule, words, counts);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->name, "/no/such/list");
  EXPECT_EQ(failure->error, ENOENT);
  // The directory exists, so the failure has to come from reading it as a file, not from a missing
  // name.
  platform::Result<lexicon::DictionaryCheck> checked =
      lexicon::CheckDictionary(fs::temp_directory_path().string());
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.Error().error, EISDIR);
}

}  // namespace
