// Suggestions: which near misses are found, in which order and in which letter case.
#include "tools/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns small word lists into suggestions and compares the whole result, so a missing, extra or
// misplaced word fails a case. Suggested takes its list by value and sorts it, which lets the
// cases name words in free order. The lexicon holds only the address of that sorted copy, so the
// copy has to live until Suggest returns. The last two tests call the case and cost functions
// directly, without a lexicon.
std::vector<std::string> Suggested(std::vector<std::string> words, const std::string& word) {
  std::sort(words.begin(), words.end());
  tools::Lexicon lexicon;
  lexicon.lists = {&words};
  return tools::Suggest(lexicon, word);
}

using Words = std::vector<std::string>;

TEST(SuggestTest, NearMissesInOrderOfCost) {
  struct Case {
    const char* what;
    Words dictionary;
    std::string word;
    Words expected;
  };
  // The order shows the costs: for "teh", THE is a swap, TEN changes H to the neighbouring N, and
  // TEA changes H to the distant A. "cxtalgoue" needs two edits, X to A and the swap of G and O.
  const Case cases[] = {
      {"a doubled letter before other slips",
       {"HALO", "HELD", "HELLO", "HELP", "HERO"},
       "helo",
       {"hello", "help", "halo", "held", "hero"}},
      {"a swap before a neighbouring key", {"THE", "TEN", "TEA"}, "teh", {"the", "ten", "tea"}},
      {"a neighbouring key before any other letter", {"BAKE", "BARE"}, "bame", {"bake", "bare"}},
      {"the first letter kept", {"CAME", "BAKE"}, "bame", {"bake", "came"}},
      {"a stray letter", {"WORLD"}, "worlld", {"world"}},
      {"a missing letter", {"WORLD"}, "wold", {"world"}},
      {"an apostrophe", {"DON'T", "DOT"}, "dont", {"don't", "dot"}},
      {"a missing space", {"CAT", "THE"}, "thecat", {"the cat"}},
      {"a missing space after every one-edit word",
       {"CAT", "THE", "THECAR"},
       "thecat",
       {"thecar", "the cat"}},
      {"a one-letter half A", {"A", "CAT"}, "acat", {"cat", "a cat"}},
      {"no other one-letter half", {"B", "CAT"}, "bcat", {"cat"}},
      {"two slips when no word is one away", {"HELLO", "WORLD"}, "hwllp", {"hello"}},
      {"two slips never when one will do", {"HELLO", "HELLS"}, "hellp", {"hello", "hells"}},
      {"two slips past texts that no known word starts as",
       {"CAT", "CATALOGUE", "CATS", "CATTLE"},
       "cxtalgoue",
       {"catalogue"}},
      {"two neighbouring keys, every way found once",
       {"HELL", "HELLO", "JELLO", "KELLY"},
       "hekko",
       {"hello"}},
      {"two slips among many near texts",
       {"DOG", "DOGE", "DOGMA", "DOGS", "DOING", "DONE", "DOT"},
       "dgoam",
       {"dogma"}},
      {"nothing near", {"CAT"}, "zebra", {}},
      {"the word's case pattern", {"HELLO", "HELP"}, "Helo", {"Hello", "Help"}},
      {"upper case stays", {"HELLO", "HELP"}, "HELO", {"HELLO", "HELP"}},
      {"split in the case pattern", {"CAT", "THE"}, "Thecat", {"The cat"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Suggested(c.dictionary, c.word), c.expected) << c.what;
}

TEST(SuggestTest, AtMostTenCheapestFirst) {
  Words many;
  for (char c = 'A'; c <= 'Z'; ++c) many.push_back(std::string(1, c) + "AT");
  Words got = Suggested(many, "gat");
  // An assertion that ends the test, since the next line steps six places into the result. Only
  // those six are compared; the four after them are left open.
  ASSERT_EQ(got.size(), tools::SuggestionLimit);
  EXPECT_EQ(Words(got.begin(), got.begin() + 6), (Words{"bat", "fat", "hat", "tat", "vat", "yat"}))
      << "the keys around G first, alphabetically";
}

TEST(SuggestTest, CasePatterns) {
  struct Case {
    std::string word;
    tools::CasePattern pattern;
    std::string shown;
  };
  // A single capital such as "I" counts as Capitalized, not Upper, and an apostrophe is passed
  // over to reach the first letter.
  const Case cases[] = {
      {"helo", tools::CasePattern::Lower, "hello"},
      {"Helo", tools::CasePattern::Capitalized, "Hello"},
      {"HELO", tools::CasePattern::Upper, "HELLO"},
      {"I", tools::CasePattern::Capitalized, "Hello"},
      {"hELO", tools::CasePattern::Lower, "hello"},
      {"'Tis", tools::CasePattern::Capitalized, "Hello"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::CasePatternOf(c.word), c.pattern) << c.word;
    EXPECT_EQ(tools::InCasePattern("HELLO", c.pattern), c.shown) << c.word;
  }
  EXPECT_EQ(tools::InCasePattern("'TIS", tools::CasePattern::Capitalized), "'Tis");
}

TEST(SuggestTest, ReplacementCosts) {
  // The tests compare costs with each other, not with fixed numbers, so the weights may change
  // while this order holds.
  EXPECT_LT(tools::ReplacementCost('G', 'H'), tools::ReplacementCost('G', 'P'));
  EXPECT_LT(tools::ReplacementCost('A', 'Q'), tools::ReplacementCost('A', 'P'));
  EXPECT_EQ(tools::ReplacementCost('S', 'Z'), tools::ReplacementCost('G', 'H')) << "row below";
  EXPECT_LT(tools::ReplacementCost('A', 'E'), tools::ReplacementCost('A', 'T')) << "vowels";
}

}  // namespace
