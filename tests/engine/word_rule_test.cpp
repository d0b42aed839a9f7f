// The one word rule: the spans it finds in a byte range, inside the ranges a filter keeps, and
// its fast path agreeing with the byte test.
#include "engine/word_rule.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using engine::ByteWordRule;
using engine::CheckedRanges;
using engine::WordSpan;

// Renders each span as its bytes, an @ and its start, so one string comparison checks both the
// text and the offset: "Teh cat" gives Teh@0 and cat@4.
std::vector<std::string> WordsOf(std::string_view text, const CheckedRanges& checked) {
  std::vector<std::string> words;
  for (WordSpan span : engine::WordSpans(ByteWordRule, text, checked))
    words.push_back(std::string(text.substr(span.start, span.length)) + "@" +
                    std::to_string(span.start));
  return words;
}

TEST(WordRuleTest, TheByteRuleFindsRunsOfLettersAndApostrophes) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // An apostrophe counts as a letter, so a lone one is a word. The two bytes of é at 3 and 4 both
  // separate, which puts the next word at 6. The text with a null byte is given its length, as the
  // literal would otherwise end at the null.
  const std::vector<Case> cases = {
      {"", {}},
      {" \r\n\t", {}},
      {"word", {"word@0"}},
      {"Teh cat, sat.", {"Teh@0", "cat@4", "sat@9"}},
      {"don't 'quoted' '", {"don't@0", "'quoted'@6", "'@15"}},
      {"caf\xC3\xA9 na\xC3\xAFve", {"caf@0", "na@6", "ve@10"}},  // other bytes separate words
      {"abc123def_ghi-jkl", {"abc@0", "def@6", "ghi@10", "jkl@14"}},
      {std::string("a\0b", 3), {"a@0", "b@2"}},
      {"\x1a"
       "end",
       {"end@1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordsOf(c.text, engine::WholeText), c.words) << c.text;
}

TEST(WordRuleTest, WordsAreFoundInsideTheCheckedRangesOnly) {
  const std::string text = "see `code` here and www.example.org";
  // The second range covers bytes 10 to 19, so code at 5 and www at 20 fall outside it.
  CheckedRanges checked{{{0, 4}, {10, 10}}, false};  // start and length
  EXPECT_EQ(WordsOf(text, checked), (std::vector<std::string>{"see@0", "here@11", "and@16"}));
  // A range that cuts a run cuts the word too: no word runs across a range's edge.
  CheckedRanges cut{{{0, 2}, {2, 1}}, false};
  EXPECT_EQ(WordsOf("abc", cut), (std::vector<std::string>{"ab@0", "c@2"}));
  EXPECT_TRUE(WordsOf(text, CheckedRanges{{}, false}).empty());
}

TEST(WordRuleTest, ComparedTextIsUpperCasedAndCutAtTheCapacity) {
  EXPECT_EQ(engine::ComparedText("don't"), "DON'T");
  EXPECT_EQ(engine::ComparedText("MiXeD"), "MIXED");
  std::string longWord(100, 'x');
  EXPECT_EQ(engine::ComparedText(longWord), std::string(engine::WordTextCapacity, 'X'));
  // The recorded length has a limit of its own, apart from the cut of the compared text: 300 is
  // held to the limit and 12 stays 12.
  EXPECT_EQ(engine::RecordedWordLength(300), engine::WordLengthLimit);
  EXPECT_EQ(engine::RecordedWordLength(12), 12u);
  EXPECT_TRUE(engine::IsWholeWord(ByteWordRule, "O'Neil"));
  EXPECT_FALSE(engine::IsWholeWord(ByteWordRule, "caf\xC3\xA9"));
  EXPECT_FALSE(engine::IsWholeWord(ByteWordRule, ""));
}

TEST(WordRuleTest, TheFastLetterMaskAgreesWithTheByteTest) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> bytes(engine::LetterWindow);
  for (int round = 0; round < 2000; ++round) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    std::uint64_t expected = 0;
    // Bit i stands for byte i. The test's result is widened to 64 bits before the shift, since a
    // shift of a plain int by 32 or more is undefined.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      expected |= std::uint64_t{engine::IsByteLetter(bytes[i])} << i;
    ASSERT_EQ(engine::LetterMask(ByteWordRule, bytes.data()), expected);
  }
}

}  // namespace
