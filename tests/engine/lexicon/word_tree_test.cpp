// The letter tree of known words: which texts it holds, as letters of UTF-8 or bytes.
#include "engine/lexicon/word_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WordTreeTest, HoldsItsWordsAndNoPrefixOfThem) {
  // Unsorted, repeated and empty texts are taken as a sorted distinct list.
  lexicon::WordTree tree = lexicon::MakeWordTree({"HELLO", "HELP", "", "HELLO", "CAFÉ", "A"});
  struct Case {
    std::string text;
    bool held;
  };
  const Case cases[] = {{"HELLO", true}, {"HELP", true},    {"A", true},    {"CAFÉ", true},
                        {"HEL", false},  {"HELLOS", false}, {"CAF", false}, {"CAFE", false},
                        {"", false},     {"B", false}};
  for (const Case& c : cases) EXPECT_EQ(lexicon::TreeHolds(tree, c.text), c.held) << c.text;
}

TEST(WordTreeTest, LettersAreCodePointsOrBytesThatAreNoUtf8) {
  using Letters = std::vector<lexicon::Letter>;
  EXPECT_EQ(lexicon::LettersOf("CAFÉ"), (Letters{'C', 'A', 'F', 0xC9}));
  // A lone byte of a code page stands for itself and is written back as it was.
  std::string codePage = "CAF\x90";
  Letters letters = lexicon::LettersOf(codePage);
  ASSERT_EQ(letters.size(), 4u);
  EXPECT_EQ(letters[3], lexicon::RawByteLetter + 0x90);
  std::string written;
  for (lexicon::Letter letter : letters) lexicon::AppendLetter(written, letter);
  EXPECT_EQ(written, codePage);
  lexicon::WordTree tree = lexicon::MakeWordTree({codePage});
  EXPECT_TRUE(lexicon::TreeHolds(tree, codePage));
}

}  // namespace
