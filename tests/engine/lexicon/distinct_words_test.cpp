// The lister's table of distinct words: a word's status, set by id, is the one its slot answers
// with, while the table grows and after it is emptied.
#include "engine/lexicon/distinct_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lexicon/plain_windows.h"

namespace {

using lexicon::DistinctWords;
using lexicon::WordStatus;

// A word of letters only, of one to HeadBytes bytes, each number its own: a run of E as long
// as n % 12, an X, then n's digits in base 26.
std::string WordNumbered(std::uint32_t n) {
  std::string word(n % 12, 'E');
  word += 'X';
  do {
    word += static_cast<char>('A' + n % 26);
    n /= 26;
  } while (n != 0);
  return word;
}

struct Held {
  lexicon::HashedWord hashed;
  std::string bytes;  // with room to read a head past the word
};

Held Hashed(const std::string& word) {
  Held held{{}, word + std::string(lexicon::HeadBytes, '\0')};
  lexicon::HashWord(engine::AsciiWordRule, reinterpret_cast<const std::uint8_t*>(held.bytes.data()),
                    word.size(), true, held.hashed);
  return held;
}

// Every word's slot answers as its status by id says.
void ExpectSlotsAnswerAsStatuses(const DistinctWords& words, const std::vector<Held>& held) {
  for (std::size_t id = 0; id < held.size(); ++id) {
    const lexicon::HashedWord& word = held[id].hashed;
    EXPECT_EQ(
        words.HeadIsKnown(word.head, word.length, word.hash),
        id < words.Count() && words.Status(static_cast<std::uint32_t>(id)) == WordStatus::Known)
        << "word " << id;
  }
}

TEST(DistinctWordsTest, ASlotAnswersWithItsWordsStatusAsTheTableGrowsAndEmpties) {
  constexpr std::uint32_t Words = 3 * lexicon::InitialSlots;  // past growing twice
  DistinctWords words;
  words.Clear();
  std::vector<Held> held;
  for (std::uint32_t n = 0; n < Words; ++n) {
    held.push_back(Hashed(WordNumbered(n)));
    ASSERT_TRUE(held.back().hashed.HeadIsText());
    lexicon::ChunkedText text = lexicon::TextOfHashed(engine::AsciiWordRule, held.back().hashed);
    bool isNew = false;
    std::uint32_t id = words.Intern(text, held.back().hashed.hash, isNew);
    ASSERT_TRUE(isNew);
    ASSERT_EQ(id, held.size() - 1);
    if (n % 3 == 0) words.SetStatus(id, WordStatus::Known);
    if (n % 3 == 1) words.SetStatus(id, WordStatus::Unknown);
    if (n % 1000 == 0) ExpectSlotsAnswerAsStatuses(words, held);
  }
  ExpectSlotsAnswerAsStatuses(words, held);
  // Known again as unknown, and the other way round.
  for (std::uint32_t id = 0; id < held.size(); id += 7)
    words.SetStatus(
        id, words.Status(id) == WordStatus::Known ? WordStatus::Unknown : WordStatus::Known);
  ExpectSlotsAnswerAsStatuses(words, held);
  words.Clear();
  for (const Held& word : held)
    EXPECT_FALSE(words.HeadIsKnown(word.hashed.head, word.hashed.length, word.hashed.hash));
}

// The batch's words whose first slots say they are known: never a word that is not known, nor a
// long word (whose slot holds only its head), and in a sparse table nearly every known word.
TEST(DistinctWordsTest, FirstSlotsAskedAtOnceFindOnlyKnownWords) {
  if (!lexicon::PlainWindowsSupported()) GTEST_SKIP() << "no AVX-512 here";
  constexpr std::uint32_t Words = 300;  // in InitialSlots slots: few share a first slot
  DistinctWords words;
  words.Clear();
  std::vector<Held> held;
  for (std::uint32_t n = 0; n < Words; ++n) {
    // Every fifth a long word, known or not by the rest of its text.
    std::string word = WordNumbered(n);
    if (n % 5 == 4) word += std::string(lexicon::HeadBytes, 'L');
    held.push_back(Hashed(word));
    bool isNew = false;
    std::uint32_t id =
        words.Intern(lexicon::TextOfHashed(engine::AsciiWordRule, held.back().hashed),
                     held.back().hashed.hash, isNew);
    if (n % 3 != 2) words.SetStatus(id, n % 3 == 0 ? WordStatus::Known : WordStatus::Unknown);
  }
  for (std::uint32_t n = Words; n < Words + 40; ++n) held.push_back(Hashed(WordNumbered(n)));
  std::size_t known = 0, found = 0;
  lexicon::WordBatch batch;
  for (std::size_t first = 0; first < held.size(); first += 64) {
    std::size_t count = std::min<std::size_t>(64, held.size() - first);
    for (std::size_t k = 0; k < count; ++k) {
      // A long word's head is not its text, whatever the batch held there before: here its
      // first bytes, which its slot holds too.
      lexicon::HashedWord word = held[first + k].hashed;
      if (!word.HeadIsText()) word.head = lexicon::ChunkedHead(word.word, lexicon::HeadBytes);
      batch.Put(k, word);
    }
    std::uint64_t says = words.KnownInFirstSlots(batch, 0, count);
    if (count < 64) {
      EXPECT_EQ(says >> count, 0u);  // nothing past the words asked of
    }
    for (std::size_t k = 0; k < count; ++k) {
      const lexicon::HashedWord& word = held[first + k].hashed;
      bool isKnown = words.IsKnown(engine::AsciiWordRule, word);
      bool said = (says >> k & 1) != 0;
      if (said) {
        EXPECT_TRUE(isKnown && word.HeadIsText()) << "word " << first + k;
      }
      known += isKnown && word.HeadIsText();
      found += said;
    }
  }
  EXPECT_GE(found * 10, known * 9);
}

}  // namespace
