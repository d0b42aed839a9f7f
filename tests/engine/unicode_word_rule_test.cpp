// The ASCII and Unicode word rules: their spans in UTF-8 and in broken bytes, inside checked
// ranges, their compared text, and properties over random and real text beside the byte rule.
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"

namespace {

using engine::AsciiWordRule;
using engine::ByteWordRule;
using engine::CheckedRanges;
using engine::UnicodeWordRule;
using engine::WordRule;
using engine::WordSpan;

std::vector<std::string> WordsOf(const WordRule& rule, std::string_view text,
                                 const CheckedRanges& checked = engine::WholeText) {
  std::vector<std::string> words;
  for (WordSpan span : engine::WordSpans(rule, text, checked))
    words.push_back(std::string(text.substr(span.start, span.length)) + "@" +
                    std::to_string(span.start));
  return words;
}

struct SpanCase {
  std::string text;
  std::vector<std::string> words;
};

TEST(UnicodeWordRuleTest, WordsAreLettersAndMarksWithApostrophesBetweenLetters) {
  const std::vector<SpanCase> cases = {
      {"caf\u00e9 na\u00efve", {"caf\u00e9@0", "na\u00efve@6"}},
      {"cafe\u0301 x", {"cafe\u0301@0", "x@7"}},  // a combining accent stays in its word
      {"cafe\u0301's", {"cafe\u0301's@0"}},       // an apostrophe after a mark
      {"'hello'", {"hello@1"}},
      {"\u2018hello\u2019", {"hello@3"}},
      {"don\u2019t DON'T", {"don\u2019t@0", "DON'T@8"}},
      {"l\u2019\u00e9t\u00e9 l'\u00e9t\u00e9", {"l\u2019\u00e9t\u00e9@0", "l'\u00e9t\u00e9@10"}},
      {"rock 'n' roll", {"rock@0", "n@6", "roll@9"}},
      {"''", {}},
      {"' \u2019 '\u2019'", {}},
      {"John's'", {"John's@0"}},
      {"John\u2019s\u2019", {"John\u2019s@0"}},
      {"don''t", {"don@0", "t@5"}},
      {"a'1", {"a@0"}},
      {"\u4e2d\u6587\u5b57 \ud55c\uad6d\uc5b4", {"\u4e2d\u6587\u5b57@0", "\ud55c\uad6d\uc5b4@10"}},
      {"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u0420\u0443\u0441\u044c",
       {"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1@0", "\u0420\u0443\u0441\u044c@13"}},
      {"\u0627\u0644\u0639\u0631\u0628\u064a\u0629.",
       {"\u0627\u0644\u0639\u0631\u0628\u064a\u0629@0"}},
      {"abc123def \u0663x 2nd", {"abc@0", "def@6", "x@12", "nd@15"}},  // digits of any script
      {"a\u00a0b\u2014c\U0001F600d", {"a@0", "b@3", "c@7", "d@12"}},   // spaces, dashes, emoji
      {" \u0301a", {"\u0301a@1"}},  // a mark without a letter is still a word's
      // Bytes that are no character: a stray continuation, an overlong '/', a surrogate, a
      // character cut short, and one cut short before a letter.
      {"a\x80"
       "b",
       {"a@0", "b@2"}},
      {"a\xC0\xAF"
       "b",
       {"a@0", "b@3"}},
      {"a\xED\xA0\x80"
       "b",
       {"a@0", "b@4"}},
      {"ab\xC3", {"ab@0"}},
      {"\xC3"
       "a\xE2\x80"
       "b",
       {"a@1", "b@4"}},
      {"don\xE2\x80"
       "t",
       {"don@0", "t@5"}},
      {"\xE9t\xE9", {"t@1"}},  // Latin-1 is not UTF-8
  };
  for (const SpanCase& c : cases) EXPECT_EQ(WordsOf(UnicodeWordRule, c.text), c.words) << c.text;
}

TEST(UnicodeWordRuleTest, TheAsciiRuleTakesApostrophesBetweenLettersOnly) {
  const std::vector<SpanCase> cases = {
      {"'hello'", {"hello@1"}},
      {"don't rock 'n' roll", {"don't@0", "rock@6", "n@12", "roll@15"}},
      {"'' ' John's'", {"John's@5"}},
      {"don\u2019t", {"don@0", "t@6"}},   // U+2019 is three bytes, no apostrophe
      {"caf\u00e9 x", {"caf@0", "x@6"}},  // every byte of 128 and more separates words
      {"abc123def_g", {"abc@0", "def@6", "g@10"}},
  };
  for (const SpanCase& c : cases) EXPECT_EQ(WordsOf(AsciiWordRule, c.text), c.words) << c.text;
}

TEST(UnicodeWordRuleTest, WordsStayInsideTheCheckedRangesAndReadNothingOutside) {
  // l’été est là: ’ at 1..3, été at 4..8, est at 10, là at 14.
  const std::string text = "l\u2019\u00e9t\u00e9 est l\u00e0";
  auto words = [&](std::vector<WordSpan> ranges) {
    return WordsOf(UnicodeWordRule, text, CheckedRanges{std::move(ranges), false});
  };
  // A range that starts at the apostrophe: the letter before it is outside, so no word has it.
  EXPECT_EQ(words({{1, 8}}), (std::vector<std::string>{"\u00e9t\u00e9@4"}));
  // A range that ends before the letter after the apostrophe leaves it out.
  EXPECT_EQ(words({{0, 4}, {10, 3}}), (std::vector<std::string>{"l@0", "est@10"}));
  // A range edge inside a character leaves its bytes as separators.
  EXPECT_EQ(words({{4, 4}, {14, 2}}), (std::vector<std::string>{"\u00e9t@4", "l@14"}));
  EXPECT_EQ(words({{0, text.size()}}), WordsOf(UnicodeWordRule, text));
  EXPECT_TRUE(words({}).empty());
}

TEST(UnicodeWordRuleTest, WordEndAndNextWordStartReadTheBytesBeforeAsContext) {
  const std::string dont = "don\u2019t";  // ’ at 3..5
  EXPECT_EQ(engine::WordEnd(UnicodeWordRule, dont, 0), dont.size());
  EXPECT_EQ(engine::WordEnd(UnicodeWordRule, dont, 3), dont.size());
  EXPECT_EQ(engine::NextWordStart(UnicodeWordRule, dont, 3), 3u);
  EXPECT_EQ(engine::WordEnd(UnicodeWordRule, "\u2019t", 0), 0u);
  EXPECT_EQ(engine::NextWordStart(UnicodeWordRule, "x \u2019t", 1), 5u);
  EXPECT_EQ(engine::NextWordStart(UnicodeWordRule, "x \u2019t", 6), 6u);
  EXPECT_EQ(engine::WordEnd(AsciiWordRule, "don't", 3), 5u);
  EXPECT_EQ(engine::WordEnd(AsciiWordRule, " 't", 1), 1u);
  EXPECT_EQ(engine::NextWordStart(AsciiWordRule, "''a", 0), 2u);
  EXPECT_EQ(engine::NextWordStart(AsciiWordRule, "''", 0), 2u);
}

TEST(UnicodeWordRuleTest, AWholeWordIsOneTheRuleFindsWhole) {
  struct Case {
    const WordRule& rule;
    std::string word;
    bool whole;
  };
  const std::vector<Case> cases = {
      {UnicodeWordRule, "l\u2019\u00e9t\u00e9", true},
      {UnicodeWordRule, "cafe\u0301", true},
      {UnicodeWordRule, "\u4e2d\u6587", true},
      {UnicodeWordRule, "'hello'", false},
      {UnicodeWordRule, "John's'", false},
      {UnicodeWordRule, "'", false},
      {UnicodeWordRule, "", false},
      {UnicodeWordRule, "caf\xC3", false},
      {UnicodeWordRule, "R2D2", false},
      {AsciiWordRule, "O'Neil", true},
      {AsciiWordRule, "'tis", false},
      {AsciiWordRule, "caf\u00e9", false},
      {ByteWordRule, "'tis", true},  // the byte rule as it always was
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsWholeWord(c.rule, c.word), c.whole) << c.word;
}

TEST(UnicodeWordRuleTest, ComparedTextIsComposedUpperCasedWithOneApostrophe) {
  struct Case {
    std::string word;
    std::string compared;
  };
  const std::vector<Case> cases = {
      {"caf\u00e9", "CAF\u00c9"},
      {"CAF\u00c9", "CAF\u00c9"},
      {"cafe\u0301", "CAF\u00c9"},  // composed: one text for both spellings
      {"don\u2019t", "DON'T"},
      {"DON'T", "DON'T"},
      {"\u00c9t\u00e9", "\u00c9T\u00c9"},
      // ǰ has no one-character upper case: upper-cased as j and its caron, in either spelling.
      {"\u01f0", "J\u030c"},
      {"j\u030c", "J\u030c"},
      {"stra\u00dfe", "STRA\u1e9eE"},  // utf8proc's simple upper case of ß is ẞ, never SS
      {"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1", "\u0395\u039b\u039b\u0386\u0394\u0391"},
      {"\u0440\u0443\u0441\u044c", "\u0420\u0423\u0421\u042c"},
      {"\u4e2d\u6587", "\u4e2d\u6587"},
      {"\u0131", "I"},  // dotless i
      // The ligature œ as the o and e that one-byte French word lists spell it with.
      {"c\u0153ur", "COEUR"},
      {"\u0152UVRE", "OEUVRE"},
      {"n\u0153ud\u00e9", "NOEUD\u00c9"},
      {"\u0153\u0301", "O\u00c9"},  // a mark after it composes with its e
      {"a\x80"
       "b",
       "A\x80"
       "B"},  // a byte that is no character is kept as it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::ComparedText(UnicodeWordRule, c.word), c.compared) << c.word;
}

TEST(UnicodeWordRuleTest, ComparedTextEndsAtTheLastWholeCharacterThatFits) {
  const std::string e = "\u00e9", E = "\u00c9", han = "\u4e2d";
  auto repeat = [](const std::string& part, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += part;
    return text;
  };
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, repeat(e, 40)), repeat(E, 40));
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, repeat(e, 41)), repeat(E, 40));
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, repeat(han, 27)), repeat(han, 26));
  // É would end at byte 81: the text ends before it, whichever way é is spelled.
  const std::string a79 = std::string(79, 'a'), A79 = std::string(79, 'A');
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, a79 + e), A79);
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, a79 + "e\u0301"), A79);
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, std::string(80, 'a') + "\u0301"), A79);
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, std::string(100, 'a')), std::string(80, 'A'));
  // A long word is read only as far as its compared text needs, with the same text.
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, repeat("e\u0301", 3000)), repeat(E, 40));
  EXPECT_EQ(engine::ComparedText(UnicodeWordRule, repeat("\u1100\u1161", 2000)),
            repeat("\uac00", 26));
}

TEST(UnicodeWordRuleTest, TheAsciiAndByteRulesCompareAsTheRulelessText) {
  const std::string longWord(100, 'x');
  for (std::string word : {"don't", "MiXeD", "caf\xC3\xA9", longWord.c_str()}) {
    EXPECT_EQ(engine::ComparedText(ByteWordRule, word), engine::ComparedText(word)) << word;
    EXPECT_EQ(engine::ComparedText(AsciiWordRule, word), engine::ComparedText(word)) << word;
  }
}

// Well-formed UTF-8 as RFC 3629 defines it, independent of the rule's decoder.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((byte(k) & 0xC0) != 0x80) return false;
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
      return false;
    at += length;
  }
  return true;
}

std::vector<WordSpan> ReferenceByteSpans(std::string_view text) {
  std::vector<WordSpan> spans;
  for (std::size_t at = 0; at < text.size();) {
    if (!engine::IsByteLetter(static_cast<unsigned char>(text[at]))) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && engine::IsByteLetter(static_cast<unsigned char>(text[end]))) ++end;
    spans.push_back({at, end - at});
    at = end;
  }
  return spans;
}

std::string Decomposed(std::string_view word) {
  utf8proc_uint8_t* nfd =
      utf8proc_NFD(reinterpret_cast<const utf8proc_uint8_t*>(std::string(word).c_str()));
  std::string text(reinterpret_cast<char*>(nfd));
  std::free(nfd);
  return text;
}

// What holds for every text: spans inside it, ascending, disjoint and whole words; nothing
// between them is a word; each found word's compared text spelled decomposed is the same.
void ExpectSoundSpans(const WordRule& rule, std::string_view text) {
  std::vector<WordSpan> spans = engine::WordSpans(rule, text);
  std::size_t previousEnd = 0;
  for (WordSpan span : spans) {
    ASSERT_GT(span.length, 0u);
    ASSERT_GE(span.start, previousEnd);
    ASSERT_LE(span.End(), text.size());
    std::string_view word = text.substr(span.start, span.length);
    ASSERT_TRUE(IsValidUtf8(word)) << word;
    ASSERT_TRUE(engine::IsWholeWord(rule, word)) << word;
    ASSERT_EQ(engine::NextWordStart(rule, text, previousEnd), span.start) << word;
    ASSERT_EQ(engine::WordEnd(rule, text, span.start), span.End()) << word;
    ASSERT_TRUE(
        engine::WordSpans(rule, text.substr(previousEnd, span.start - previousEnd)).empty());
    std::string compared = engine::ComparedText(rule, word);
    ASSERT_LE(compared.size(), engine::WordTextCapacity);
    ASSERT_TRUE(IsValidUtf8(compared)) << word;
    if (&rule == &UnicodeWordRule) {
      ASSERT_EQ(engine::ComparedText(rule, Decomposed(word)), compared) << word;
    }
    previousEnd = span.End();
  }
  ASSERT_EQ(engine::NextWordStart(rule, text, previousEnd), text.size());
}

void ExpectByteRuleAsBefore(std::string_view text) {
  ASSERT_EQ(engine::WordSpans(ByteWordRule, text), ReferenceByteSpans(text));
}

// Pieces that meet the rule's edges: accents both ways, apostrophes of both kinds, other
// scripts, digits, marks, and bytes that are no character.
const std::vector<std::string> Pieces = {"a",
                                         "Z",
                                         "q",
                                         " ",
                                         ".",
                                         "'",
                                         "\u2019",
                                         "\u2018",
                                         "1",
                                         "\u0663",
                                         "\u00e9",
                                         "e\u0301",
                                         "\u0301",
                                         "\u4e2d",
                                         "\uac00",
                                         "\u1100\u1161",
                                         "\u03ac",
                                         "\u0436",
                                         "\u0639",
                                         "\u00df",
                                         "\U0001F600",
                                         "\u00a0",
                                         "\x80",
                                         "\xC3",
                                         "\xE2\x80",
                                         "\xC0\xAF",
                                         "\xED\xA0\x80",
                                         "\xF4\x90",
                                         "\xFF",
                                         std::string(1, '\0'),
                                         "\n",
                                         "\u0345",
                                         "j\u030c"};

TEST(UnicodeWordRulePropertyTest, RandomTextGivesSoundSpansAndTheByteRuleIsUnchanged) {
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int pieces = static_cast<int>(random() % 40);
    for (int k = 0; k < pieces; ++k) {
      if (random() % 8 == 0)
        text += static_cast<char>(random());
      else
        text += Pieces[random() % Pieces.size()];
    }
    ExpectSoundSpans(UnicodeWordRule, text);
    ExpectSoundSpans(AsciiWordRule, text);
    ExpectByteRuleAsBefore(text);
  }
}

TEST(UnicodeWordRulePropertyTest, OnAsciiTheUnicodeRuleIsTheAsciiRule) {
  std::mt19937 random(99);
  const std::string alphabet = "abcXYZ'' .,-19\t";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int k = static_cast<int>(random() % 30); k > 0; --k)
      text += alphabet[random() % alphabet.size()];
    ASSERT_EQ(engine::WordSpans(UnicodeWordRule, text), engine::WordSpans(AsciiWordRule, text))
        << text;
    for (WordSpan span : engine::WordSpans(UnicodeWordRule, text))
      ASSERT_EQ(engine::ComparedText(UnicodeWordRule, text.substr(span.start, span.length)),
                engine::ComparedText(text.substr(span.start, span.length)));
  }
}

TEST(UnicodeWordRulePropertyTest, RealTextInManyScriptsGivesSoundSpans) {
  const std::string text =
      "L\u2019\u00e9t\u00e9 dernier, nous sommes all\u00e9s \u00e0 la mer\u00a0: \u00ab c\u2019"
      "\u00e9tait g\u00e9nial \u00bb, m\u2019a-t-il dit.\n"
      "Gr\u00fc\u00dfe aus der Stra\u00dfe \u2014 \u201eda\u00df\u201c ist alte Schreibung.\n"
      "\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03ba\u03cc\u03c3\u03bc\u03b5! "
      "\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440 2024.\n"
      "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3002\ud55c\uad6d\uc5b4 \ubb38\uc7a5. "
      "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645.\n"
      "Ng\u01b0\u1eddi Vi\u1ec7t, \u0939\u093f\u0928\u094d\u0926\u0940, \u0e20\u0e32\u0e29"
      "\u0e32\u0e44\u0e17\u0e22, rock 'n' roll, John's' 'quoted' O\u2019Brien.\n";
  ExpectSoundSpans(UnicodeWordRule, text);
  ExpectSoundSpans(AsciiWordRule, text);
  ExpectByteRuleAsBefore(text);
  std::vector<std::string> words;
  for (WordSpan span : engine::WordSpans(UnicodeWordRule, text))
    words.emplace_back(text.substr(span.start, span.length));
  for (std::string word : {"L\u2019\u00e9t\u00e9", "c\u2019\u00e9tait", "m\u2019a", "t", "il",
                           "Stra\u00dfe", "da\u00df", "\u0939\u093f\u0928\u094d\u0926\u0940",
                           "John's", "quoted", "O\u2019Brien", "n"})
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
}

}  // namespace
