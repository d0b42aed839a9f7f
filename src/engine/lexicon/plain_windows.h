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

// A window holds at most this many words (a letter and a byte after it each): a batch has room
// for one window's words past WindowBatchCapacity, and for the few written past them by whole
// vectors.
constexpr std::size_t PlainWindowWords = engine::LetterWindow / 2;
static_assert(BatchRoom >= WindowBatchCapacity + PlainWindowWords + 16);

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
// HashWord hashes them. Stops there, when the batch holds WindowBatchCapacity words or more, and at
// the text's end when toEnd holds (its last word ends there), else before its last two windows.
// Returns where it stopped: every word before it is in the batch and no word goes on across it,
// so that the rule's scan may go on from there.
std::size_t SplitPlainWindows(std::string_view text, std::size_t from, std::size_t at, bool unicode,
                              bool toEnd, PlainBatch& batch);

}  // namespace lexicon
