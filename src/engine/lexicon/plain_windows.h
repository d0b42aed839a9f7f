// The lister's split of plain text a window at a time: the words of ASCII letters and
// apostrophes in 64 bytes found, upper-cased and hashed at once with AVX-512, where the
// processor has it, into a batch of hashed words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/lexicon/distinct_words.h"
#include "engine/word_rule.h"

namespace lexicon {

// A window holds at most this many words (a letter and a byte after it each); a batch needs room
// for one window's words past BatchCapacity, and for the few written past them by whole vectors.
constexpr std::size_t PlainWindowWords = engine::LetterWindow / 2;
constexpr std::size_t PlainBatchRoom = BatchCapacity + PlainWindowWords + 16;

// Words hashed ahead of their lookups, as HashedWord holds one, field by field: whole vectors of
// each field are written at once.
struct WordBatch {
  TextHead heads[PlainBatchRoom];
  std::uint64_t hashes[PlainBatchRoom];
  const std::uint8_t* words[PlainBatchRoom];
  std::uint32_t lengths[PlainBatchRoom];
  std::uint32_t forms[PlainBatchRoom];  // WordForm bits

  static constexpr std::uint32_t Chunked = 1, HeadIsText = 2;
  void Put(std::size_t k, const HashedWord& word) {
    heads[k] = word.head;
    hashes[k] = word.hash;
    words[k] = word.word;
    lengths[k] = word.length;
    forms[k] = (word.chunked != 0 ? Chunked : 0) | (word.HeadIsText() ? HeadIsText : 0);
  }
  bool HeadIsTextAt(std::size_t k) const { return (forms[k] & HeadIsText) != 0; }
  HashedWord At(std::size_t k) const {
    return {words[k],   hashes[k],          heads[k],
            lengths[k], forms[k] & Chunked, (forms[k] & HeadIsText) != 0 ? 1u : 0u};
  }
};

// Whether this processor runs SplitPlainWindows; asked once.
bool PlainWindowsSupported();

// The batch the words go into, and the table's place their slots are asked for at.
struct PlainBatch {
  WordBatch* words;
  std::size_t size;
  DistinctWords::SlotHint hint;
};

// Takes the words of text from at on, a window of engine::LetterWindow bytes at a time, as long as
// the window and the one after it are plain: under the Unicode rule (unicode), no character of
// 0x80 or more that may be a letter, a mark or U+2019; and every word of at most HeadBytes bytes.
// The words are the rule's (from: where its scan starts, read as no context) and are hashed as
// HashWord hashes them. Stops there, when the batch holds BatchCapacity words or more, and at
// the text's end when toEnd holds (its last word ends there), else before its last two windows.
// Returns where it stopped: every word before it is in the batch and no word goes on across it,
// so that the rule's scan may go on from there.
std::size_t SplitPlainWindows(std::string_view text, std::size_t from, std::size_t at, bool unicode,
                              bool toEnd, PlainBatch& batch);

}  // namespace lexicon
