// The ASCII and Unicode rules' block splitter (ForEachInnerWord): the very words the rule's own
// scan finds one after another, at window edges, beside apostrophes and UTF-8 bytes, and on
// random text; and the chunked text and hash of a short word, as the whole text gives them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/lexicon/distinct_words.h"
#include "engine/word_rule.h"

namespace {

using engine::WordRule;
using engine::WordSpan;

struct Found {
  WordSpan span;
  bool ascii = false;
  friend bool operator==(const Found&, const Found&) = default;
};

void PrintTo(const Found& found, std::ostream* out) {
  *out << found.span.start << "+" << found.span.length << (found.ascii ? "a" : "");
}

std::vector<std::string> Shown(const std::vector<WordSpan>& spans) {
  std::vector<std::string> shown;
  for (WordSpan span : spans)
    shown.push_back(std::to_string(span.start) + "+" + std::to_string(span.length));
  return shown;
}

// The rule's own scan, word after word.
std::vector<WordSpan> ScannedWords(const WordRule& rule, std::string_view text, std::size_t from,
                                   std::size_t to) {
  std::vector<WordSpan> words;
  for (WordSpan word = engine::detail::FirstWordIn(rule, text, from, to); word.start < to;
       word = engine::detail::FirstWordIn(rule, text, word.End(), to))
    words.push_back(word);
  return words;
}

std::vector<Found> SplitWords(const WordRule& rule, std::string_view text, std::size_t from,
                              std::size_t to, std::size_t stopAfter = ~std::size_t{0}) {
  std::vector<Found> found;
  engine::ForEachInnerWord(rule, text, from, to,
                           [&](std::size_t start, std::size_t length, bool ascii) {
                             found.push_back({{start, length}, ascii});
                             return found.size() < stopAfter;
                           });
  return found;
}

bool IsAsciiWord(std::string_view word) {
  for (char c : word)
    if (!engine::IsAsciiLetter(static_cast<std::uint8_t>(c)) && c != '\'') return false;
  return true;
}

// The splitter's words are the scan's, and those it calls ASCII are ASCII letters and
// apostrophes. Under the ASCII rule every word is.
void ExpectSameWords(const WordRule& rule, std::string_view text, std::size_t from,
                     std::size_t to) {
  std::vector<Found> found = SplitWords(rule, text, from, to);
  std::vector<WordSpan> spans;
  for (const Found& f : found) {
    spans.push_back(f.span);
    std::string_view word = text.substr(f.span.start, f.span.length);
    if (f.ascii) {
      EXPECT_TRUE(IsAsciiWord(word)) << word;
    }
    if (rule.kind == engine::WordRuleKind::AsciiInner) {
      EXPECT_TRUE(f.ascii) << word;
    }
  }
  ASSERT_EQ(Shown(spans), Shown(ScannedWords(rule, text, from, to)))
      << "text of " << text.size() << " bytes [" << from << ", " << to << "): " << text;
}

// Text padded so that its interesting part straddles the edge of a 64-byte window.
std::string AtWindowEdge(std::string_view tricky, std::size_t before) {
  std::string text(64 - before, 'x');
  text[0] = ' ';
  text[text.size() - 1] = ' ';
  return text + std::string(tricky) + " tail";
}

TEST(InnerWordSplitterTest, FindsTheScansWordsInTrickyText) {
  const std::vector<std::string> tricky = {
      "",
      "a",
      "don't 'quoted' ' ''",
      "rock'n'roll o''clock end' 'start a'",
      "caf\xC3\xA9 na\xC3\xAFve \xC3\xA9t\xC3\xA9",                 // letters of two bytes
      "l\xE2\x80\x99h\xC3\xB4tel it\xE2\x80\x99s \xE2\x80\x99tis",  // U+2019 apostrophes
      "\xE2\x80\x9Cquoted\xE2\x80\x9D and\xC2\xA0spaced",           // quotes, no-break space
      "e\xCC\x81t\xCC\x81 \xCC\x81mark",                            // combining marks
      "stray\x80\xBF bytes \xC3 cut \xF0\x9F\x98\x80 emoji",
      "word'\xC3\xA9 word'\xE2\x80\x9C x'",
      "abc123def_ghi-jkl\tTAB\r\nCRLF",
      std::string("nul\0inside", 10),
      // Punctuation, symbols and bytes of no character separate words as a blank does.
      "dash\xE2\x80\x94"
      "dash dots\xE2\x80\xA6 \xE2\x86\x92"
      "arrow \xC2\xA9"
      "copy\xC2\xA0nbsp",
      "overlong\xC0\xAFx surrogate\xED\xA0\x80y cut\xE2\x80z \x80\x80\x80\x80\xC3\xA9t\xC3\xA9",
      "\xE2\x80\x9D\xE2\x80\x9Cquote'\xE2\x80\x9D don'\xE2\x80\x94t \xC3\xA0\xE2\x80\x94la",
      // Letters and marks of three bytes, and an overlong form, among the kinds held.
      "ka\xE0\xA4\x95x over\xE0\x80\xAFlong arrow\xE2\x83\x97mark \xE2\x83\x97",
  };
  for (const WordRule* rule : {&engine::AsciiWordRule, &engine::UnicodeWordRule})
    for (const std::string& t : tricky) {
      ExpectSameWords(*rule, t, 0, t.size());
      for (std::size_t before = 0; before <= 8 && before <= t.size(); ++before) {
        std::string text = AtWindowEdge(t, before);
        ExpectSameWords(*rule, text, 0, text.size());
        ExpectSameWords(*rule, text, 1, text.size() - 3);  // ranges cut inside the text
      }
    }
}

TEST(InnerWordSplitterTest, WordsRunAcrossWindowsAndPastTheTextCapacity) {
  for (const WordRule* rule : {&engine::AsciiWordRule, &engine::UnicodeWordRule})
    for (std::size_t length : {63u, 64u, 65u, 80u, 81u, 128u, 200u, 300u}) {
      std::string word(length, 'w');
      word[length / 2] = '\'';  // an apostrophe inside, perhaps at a window's edge
      for (std::size_t lead : {0u, 1u, 7u, 8u, 63u}) {
        std::string text = std::string(lead, ' ') + word + " z " + word + "\xC3\xA9" + word;
        ExpectSameWords(*rule, text, 0, text.size());
        ExpectSameWords(*rule, text, lead + 1, text.size() - 1);
      }
    }
}

TEST(InnerWordSplitterTest, ARangeStartsAWordAtItsFirstLetterAndAnApostropheStartsNone) {
  const std::string text = "wonderful 'tis";
  EXPECT_EQ(SplitWords(engine::AsciiWordRule, text, 3, text.size()),
            (std::vector<Found>{{{3, 6}, true}, {{11, 3}, true}}));
  EXPECT_EQ(SplitWords(engine::UnicodeWordRule, text, 10, 13),
            (std::vector<Found>{{{11, 2}, true}}));
}

TEST(InnerWordSplitterTest, StopsWhenTakeSaysSo) {
  const std::string text = "one two \xC3\xA9t\xC3\xA9 three four";
  for (const WordRule* rule : {&engine::AsciiWordRule, &engine::UnicodeWordRule})
    for (std::size_t stop = 1; stop <= 3; ++stop)
      EXPECT_EQ(SplitWords(*rule, text, 0, text.size(), stop).size(), stop);
}

TEST(InnerWordSplitterTest, RandomTextGivesTheScansWords) {
  // Bytes drawn so that letters, apostrophes, blanks and UTF-8 pieces meet often.
  const std::vector<std::string> pieces = {"a",
                                           "Z",
                                           "q",
                                           "'",
                                           "''",
                                           " ",
                                           "\n",
                                           "-",
                                           "1",
                                           "\xC3\xA9",
                                           "\xE2\x80\x99",
                                           "\xE2\x80\x9C",
                                           "\xCC\x81",
                                           "\x80",
                                           "\xC3",
                                           "\xF0\x9F\x98\x80",
                                           "\xC2\xA0",
                                           "ab",
                                           "xyz'"};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    std::size_t size = random() % 300;
    bool asciiOnly = round % 3 == 0;
    while (text.size() < size) {
      const std::string& piece = pieces[random() % pieces.size()];
      if (asciiOnly && static_cast<std::uint8_t>(piece[0]) >= 0x80) continue;
      text += piece;
    }
    std::size_t from = text.empty() ? 0 : random() % (text.size() / 4 + 1);
    std::size_t to = text.size() - (text.empty() ? 0 : random() % (text.size() / 4 + 1));
    if (to < from) to = from;
    ExpectSameWords(engine::AsciiWordRule, text, from, to);
    ExpectSameWords(engine::UnicodeWordRule, text, from, to);
  }
}

TEST(InnerWordSplitterTest, AShortWordsChunkedHeadIsItsWholeTextAndHash) {
  std::string bytes = "o'Neil aBcDeFgHiJkLmNoPq'r ";
  bytes.append(lexicon::HeadBytes, '\0');
  auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t start : {0u, 2u, 7u})
    for (std::size_t length = 1; length <= lexicon::HeadBytes && start + length < 27; ++length) {
      lexicon::ChunkedText text =
          lexicon::TextOf<true>(engine::AsciiWordRule, data + start, length);
      lexicon::TextHead head = lexicon::ChunkedHead(data + start, length);
      EXPECT_EQ(head.first, text.chunks[0]) << start << "+" << length;
      EXPECT_EQ(head.second, text.chunks[1]) << start << "+" << length;
      EXPECT_EQ(lexicon::HashHead(head.first, head.second, length), lexicon::HashText(text));
      std::string upper = engine::ComparedText(bytes.substr(start, length));
      EXPECT_EQ(0, std::memcmp(text.chunks, upper.data(), upper.size()));
    }
}

// A word the splitter leaves to the rule's own scan (ascii false: a UTF-8 character is near) is
// upper-cased by chunks when its bytes are all ASCII: that text and hash are the rule's own.
TEST(InnerWordSplitterTest, ASlowPathWordOfAsciiBytesHasTheRulesTextByChunks) {
  const std::vector<std::string> texts = {
      "caf\xC3\xA9 ordinary words \xC3\xA9t\xC3\xA9 after it, and a longer-than-sixteen "
      "extraordinarily word",
      "\xC2\xA9 2003 Rapha\xC3\xABl Hertzog don't \xE2\x80\x9Cquoted\xE2\x80\x9D "
      "it\xE2\x80\x99s o'clock",
      "\xCC\x81mark stray\x80 \xC3 cut \xF0\x9F\x98\x80 emoji and INCOMPREHENSIBILITIES",
      // A word after a letter of its own: punctuation alone sends no word there.
      "\xC3\xA0 la carte, \xCE\xA9 ohm, and \xC3\xA9 INCOMPREHENSIBILITIES"};
  std::size_t asciiSlowWords = 0;
  for (const std::string& original : texts) {
    std::string text = original;
    text.append(lexicon::HeadBytes, '\0');  // the buffer is readable past a word, as the lister's
    auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (const Found& found : SplitWords(engine::UnicodeWordRule, text, 0, original.size())) {
      if (found.ascii) continue;
      std::string_view word = std::string_view(text).substr(found.span.start, found.span.length);
      bool ascii = lexicon::IsAsciiWord(bytes + found.span.start, found.span.length);
      EXPECT_EQ(ascii, IsAsciiWord(word)) << word;
      if (!ascii) continue;
      ++asciiSlowWords;
      lexicon::ChunkedText chunked =
          lexicon::TextOfWord(engine::UnicodeWordRule, bytes + found.span.start, word.size(), true);
      lexicon::ChunkedText formed = lexicon::TextOfWord(
          engine::UnicodeWordRule, bytes + found.span.start, word.size(), false);
      ASSERT_EQ(chunked.size, formed.size) << word;
      for (std::size_t c = 0; c < chunked.ChunkCount(); ++c)
        EXPECT_EQ(chunked.chunks[c], formed.chunks[c]) << word << " chunk " << c;
      EXPECT_EQ(lexicon::HashText(chunked), lexicon::HashText(formed)) << word;
    }
  }
  EXPECT_GE(asciiSlowWords, 3u);  // the texts do reach the slow path
}

}  // namespace
