// Near-miss suggestions for an unknown word: the known words one edit away, or two when none is
// one away, ranked by what the edits cost and given in the case pattern of the word.
//
// The cost of an edit, cheapest first (the typing slips people make most):
//   2  two neighbouring letters swapped (teh -> the)
//   2  a doubled letter dropped or added (helo -> hello), an apostrophe added (dont -> don't)
//   3  a letter replaced by one on a neighbouring key of a QWERTY keyboard (gello -> hello)
//   4  a vowel replaced by another vowel (definately -> definitely)
//   4  a stray letter removed, a missing letter inserted
//   6  a letter replaced by any other
//   8  the word split in two known words at a missing space (thecat -> the cat)
// An edit that changes the first letter costs 1 more: people mistype it less often. Two edits
// cost the sum of both; of two edits, one brings in only the letters of the cheap slips (a
// doubled or neighbouring key, a vowel for a vowel, an apostrophe). Equal costs are ordered
// alphabetically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "platform/pc/failure.h"

namespace lexicon {

constexpr std::size_t SuggestionLimit = 10;
// The texts two edits away one word may make, beyond the one-edit ones; those that no known
// word can be (one under a prefix a lookup showed no known word has) are not looked up.
constexpr std::size_t TwoEditLookupLimit = 20000;
// Words whose suggestions a SuggestionCache holds at most.
constexpr std::size_t SuggestionCacheCapacity = 4096;

enum class CasePattern { Lower, Capitalized, Upper };
// Upper when every letter is (and there are two or more), Capitalized when the first is,
// else Lower.
CasePattern CasePatternOf(std::string_view word);
std::string InCasePattern(std::string_view text, CasePattern pattern);

// The cost of typing `typed` in place of the letter `intended` (both upper case).
int ReplacementCost(char intended, char typed);

// The known words near the word, best first, at most SuggestionLimit, in its case pattern; the
// failure of a dictionary that could not be read.
platform::Result<std::vector<std::string>> Suggest(const Lexicon& lexicon, std::string_view word);

// The suggestions of the words asked before, by the word as written, so that a word met again
// is not worked out again. It holds at most SuggestionCacheCapacity words, forgetting them all
// when full; they stand only while the known words do: Forget when those change.
class SuggestionCache {
 public:
  platform::Result<std::vector<std::string>> For(const Lexicon& lexicon, std::string_view word);
  void Forget() { byWord_.clear(); }

 private:
  std::unordered_map<std::string, std::vector<std::string>> byWord_;
};

}  // namespace lexicon
