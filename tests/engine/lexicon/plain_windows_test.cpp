// The plain windows' split (SplitPlainWindows): from any place no word goes on across, the words
// it writes are the rule's own, hashed as HashWord hashes them, and where it stops no word goes
// on across; on plain text it goes on to the last windows.
#include "engine/lexicon/plain_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/word_rule.h"

namespace {

using engine::WordSpan;

// Lists the words by the rule alone, as the measure for the split. Each search starts at the end
// of the word before; a word that starts at the text's size means there are no more.
std::vector<WordSpan> RuleWords(const engine::WordRule& rule, std::string_view text) {
  std::vector<WordSpan> words;
  for (WordSpan word = engine::detail::FirstWordIn(rule, text, 0, text.size());
       word.start < text.size();
       word = engine::detail::FirstWordIn(rule, text, word.End(), text.size()))
    words.push_back(word);
  return words;
}

// Both comparisons are strict: a place at a word's first byte or just past its last is not inside
// it, so a split may start or stop there.
bool InsideAWord(const std::vector<WordSpan>& words, std::size_t at) {
  for (const WordSpan& word : words)
    if (word.start < at && at < word.End()) return true;
  return false;
}

// Runs the split from every place it can go on from, over the whole text; checks each run's
// words against the rule's. Returns how many words it wrote.
std::size_t ExpectRulesWords(const engine::WordRule& rule, const std::string& original,
                             bool toEnd) {
  const bool unicode = rule.kind == engine::WordRuleKind::Unicode;
  // The view leaves the 64 zero bytes out, so reads past the text's end stay in the buffer while
  // the words still end with the text.
  std::string padded = original + std::string(64, '\0');  // the lister's buffer reads on
  std::string_view text(padded.data(), original.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::vector<WordSpan> words = RuleWords(rule, text);
  auto batch = std::make_unique<lexicon::WordBatch>();
  lexicon::DistinctWords table;
  table.Clear();
  std::size_t written = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Each run starts with a size of 0 and writes over the words of the run before, so the batch
    // has to be checked before the next run.
    lexicon::PlainBatch plain{batch.get(), 0, table.Hint()};
    std::size_t stopped = lexicon::SplitPlainWindows(text, 0, at, unicode, toEnd, plain);
    // A stop may be where the run began but not before it, or the loop could go round for ever.
    // Nor may it be inside a word, since the next run would take the rest of that word for a word
    // of its own.
    EXPECT_GE(stopped, at);
    EXPECT_FALSE(InsideAWord(words, stopped)) << "stopped at " << stopped;
    // Only words lying whole between start and stop are due. No word can straddle either end, so
    // none is lost between two runs.
    std::vector<WordSpan> expected;
    for (const WordSpan& word : words)
      if (word.start >= at && word.End() <= stopped) expected.push_back(word);
    // A wrong count does not end the run: the words both lists have are still compared, which
    // shows where they part.
    EXPECT_EQ(plain.size, expected.size())
        << "from " << at << " to " << stopped << ": " << original;
    for (std::size_t k = 0; k < plain.size && k < expected.size(); ++k) {
      const lexicon::HashedWord got = batch->At(k);
      EXPECT_EQ(got.word - bytes, static_cast<std::ptrdiff_t>(expected[k].start)) << original;
      EXPECT_EQ(got.length, expected[k].length) << original;
      // Once one word is out of place, the later pairs are different words and their mismatches
      // would say nothing new.
      if (got.word - bytes != static_cast<std::ptrdiff_t>(expected[k].start)) break;
      lexicon::HashedWord hashed;
      // HashWord does the same word alone from its bytes and length. The split's hash and both
      // halves of its head must agree with it, or one word would be taken for two when looked up.
      lexicon::HashWord(rule, got.word, got.length, true, hashed);
      EXPECT_EQ(got.hash, hashed.hash);
      EXPECT_EQ(got.head.first, hashed.head.first);
      EXPECT_EQ(got.head.second, hashed.head.second);
      EXPECT_TRUE(got.HeadIsText());
      EXPECT_EQ(got.chunked, 1u);
    }
    written += plain.size;
    // Progress was made, so the next run starts at the stop. If there was none, the test itself
    // steps past the place, so the loop ends even on text the split will not take.
    if (stopped > at) {
      at = stopped;
      continue;
    }
    // Stopped where it started: on from the next place no word goes on across.
    for (++at; at < text.size() && InsideAWord(words, at);) ++at;
  }
  return written;
}

const engine::WordRule* const Rules[] = {&engine::AsciiWordRule, &engine::UnicodeWordRule};

TEST(PlainWindowsTest, WritesTheRulesWordsFromEveryPlaceInRandomText) {
  // Without the instructions there is nothing to compare, so the test is reported as skipped, not
  // as passed.
  if (!lexicon::PlainWindowsSupported()) GTEST_SKIP() << "no AVX-512 here";
  // Pieces are joined without separators, so words form across them: "ab" then "don't" is one
  // word. Words of 15, 16 and 17 letters lie on both sides of a length of 16, and the last pieces
  // include broken UTF-8: a lone continuation byte and a sequence without its third byte.
  const std::vector<std::string> pieces = {"a",
                                           "Z",
                                           "q",
                                           "'",
                                           "''",
                                           " ",
                                           "\n",
                                           "-",
                                           "1",
                                           "ab",
                                           "xyz'",
                                           "don't",
                                           "o'clock",
                                           "fifteenletterss",
                                           "sixteenletterss'",
                                           "seventeenletterss",
                                           "\xE2\x80\x9C",
                                           "\xC2\xA0",
                                           "\xE2\x80\x99",
                                           "\xC3\xA9",
                                           "\x80",
                                           "\xCC\x81",
                                           "\xE2\x80"};
  // A fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    // From 130 bytes to 529, plus what the last piece adds beyond that.
    std::size_t size = 130 + random() % 400;
    bool plain = round % 2 == 0;  // ASCII only: the windows' own path, little else
    while (text.size() < size) {
      const std::string& piece = pieces[random() % pieces.size()];
      // The cast is needed because char may be signed, and a byte such as 0xE2 would then be
      // negative and pass for ASCII.
      if (plain && static_cast<std::uint8_t>(piece[0]) >= 0x80) continue;
      text += piece;
    }
    for (const engine::WordRule* rule : Rules)
      for (bool toEnd : {false, true}) ExpectRulesWords(*rule, text, toEnd);
  }
}

TEST(PlainWindowsTest, WritesTheRulesWordsAtWindowEdges) {
  if (!lexicon::PlainWindowsSupported()) GTEST_SKIP() << "no AVX-512 here";
  // The literal with "b" is in two parts because b is a hex digit: written as one, the escape
  // before it would take it in.
  const std::vector<std::string> tricky = {"don't",
                                           "'tis o'",
                                           "x'",
                                           "abcdefgh",
                                           "abcdefghi",
                                           "abcdefghijklmnop",
                                           "abcdefghijklmnopq",
                                           "end\xE2\x80\x9D",
                                           "\xE2\x80\x9Cquote",
                                           "l\xE2\x80\x99h",
                                           "caf\xC3\xA9",
                                           "a\xC2\xA0"
                                           "b",
                                           "it'\xC3\xA9",
                                           "\xCC\x81mark"};
  for (const std::string& t : tricky)
    for (std::size_t before = 50; before <= 140; ++before) {
      // The filler is words of at most six letters, a blank standing at 5, 12, 19 and so on. The
      // blank at the end keeps the filler's last letters from joining the tricky text.
      std::string text(before, 'w');
      for (std::size_t k = 5; k < before; k += 7) text[k] = ' ';
      text[before - 1] = ' ';
      text += t;
      for (int k = 0; k < 3; ++k)
        text += " tail words go on here and on, far past two windows' ends";
      text += std::string(120, 'z');  // a long word, which stops the split
      for (const engine::WordRule* rule : Rules)
        for (bool toEnd : {false, true}) ExpectRulesWords(*rule, text, toEnd);
    }
}

TEST(PlainWindowsTest, GoesOnOverPlainTextToItsEndOrItsLastWindows) {
  if (!lexicon::PlainWindowsSupported()) GTEST_SKIP() << "no AVX-512 here";
  std::string text;
  while (text.size() < 4000)
    text +=
        "The quick brown fox's den \xE2\x80\x9C"
        "isn't\xE2\x80\x9D far, ";
  text += "o'";  // its last word ends at the text's end, and an apostrophe after it
  for (const engine::WordRule* rule : Rules)
    for (bool toEnd : {false, true}) {
      auto batch = std::make_unique<lexicon::WordBatch>();
      lexicon::DistinctWords table;
      table.Clear();
      std::size_t at = 0;
      // Goes on from each stop as a caller would, until a run gets no further. The place it ends
      // at is judged after the loop.
      for (;;) {
        lexicon::PlainBatch plain{batch.get(), 0, table.Hint()};
        std::size_t stopped =
            lexicon::SplitPlainWindows(text, 0, at, rule == &engine::UnicodeWordRule, toEnd, plain);
        if (stopped == at) break;
        // With two whole windows still ahead, plain text gives no reason to stop but a full batch.
        if (stopped + 2 * engine::LetterWindow <= text.size()) {
          EXPECT_GE(plain.size, lexicon::WindowBatchCapacity);  // it stopped for a full batch only
        }
        at = stopped;
      }
      // Asked to go to the end, the split must reach the last byte; otherwise it may leave less
      // than two windows for its caller.
      if (toEnd)
        EXPECT_EQ(at, text.size());
      else
        EXPECT_GT(at + 2 * engine::LetterWindow, text.size());
    }
}

}  // namespace
