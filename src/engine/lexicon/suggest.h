// Near-miss suggestions for an unknown word: the known words one edit away; beyond one edit,
// when those are none or weak, two edits away; and the known words that sound alike (their
// sound keys, sound_key.h, within one letter of the word's), from the key index kept beside
// each dictionary. The edits are found by one walk of the known words' letter trees
// (word_tree.h), a weighted alignment of the typed word with each prefix that follows only the
// prefixes it can still afford, so that the letters an edit brings in are those of the words in
// use: code points of UTF-8, where a missing or wrong accent is the cheapest slip. They are
// ranked by what the edits cost, an everyday word first among equals, and given in the case
// pattern of the word.
//
// The costs, below, model how people misspell: typing slips and spelling by sound. They were
// tuned on codespell's list of real misspellings and on made slips, on seeded samples disjoint
// from the ones bench/compare-suggestions reports on. Equal costs are ordered alphabetically.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "platform/pc/failure.h"

namespace lexicon {

constexpr std::size_t SuggestionLimit = 10;

// A known word that differs from the typed one in its accents alone is the word meant, its
// marks left out or wrong (cafe -> café, ete -> été): it costs less than nothing, and comes
// before any other, even an everyday word at the cheapest edit (tres -> très before tries).
constexpr int AccentsOnlyCost = -1;
// The cost of one edit, cheapest first. An accent left out or wrong beside other edits (élèev
// -> élève) costs AccentSlipCost and is not counted as an edit; a letter spelt out (SS for ß,
// OE for œ) costs the same, as one edit.
constexpr int AccentSlipCost = 1;
constexpr int DoublingCost = 2;    // a doubled letter dropped or added (helo -> hello)
constexpr int ApostropheCost = 2;  // an apostrophe left out (dont -> don't)
constexpr int SwapCost = 2;        // two neighbouring letters swapped (teh -> the)
// A letter left out, the commonest slip of all, costs as little (wold -> world).
constexpr int MissingLetterCost = 2;
constexpr int NeighbourKeyCost = 3;  // a key beside the intended one on QWERTY (gello -> hello)
// A spelling that sounds like the intended one (SoundAlikes in suggest.cpp: f for ph, u for
// ou, c for ch, sion for tion ...), as one edit (fone -> phone, cange -> change).
constexpr int SoundAlikeCost = 3;
constexpr int VowelCost = 4;  // a vowel for another (definately -> definitely)
// A stray letter removed: one beside a key it touches was struck with it, and costs less than
// one that no slip of the finger explains (wortld -> world before wobrld -> world).
constexpr int StrayNearKeyCost = 4;
constexpr int StrayLetterCost = 5;
constexpr int OtherLetterCost = 6;     // a letter replaced by any other
constexpr int SplitCost = 8;           // two words at a missing space (thecat -> the cat)
constexpr int FirstLetterPenalty = 1;  // added when an edit changes the first letter
// Two edits cost the sum of both; of two edits, one brings in only the letters of the cheap
// slips (a doubled or neighbouring key, a vowel for a vowel, an apostrophe, a sound-alike),
// and that one alone may change the first letter.
// A word that sounds alike costs what its single edits cost (a weighted edit distance, at most
// SoundAlikeEditLimit edits, nor more than half the word's letters less one, unless two)
// plus SoundMatchCost, less SameKeyBonus when its key is the word's.
constexpr int SoundMatchCost = 2;
constexpr int SameKeyBonus = 2;
constexpr std::size_t SoundAlikeEditLimit = 4;
// Any word of the everyday list (common_words.h) costs this much less (agin -> again, not agni).
constexpr int CommonWordBonus = 2;
static_assert(AccentsOnlyCost <
              std::min({DoublingCost, ApostropheCost, SwapCost, MissingLetterCost}) -
                  CommonWordBonus);
// The two-edit search runs unless a word found so far costs less than this.
constexpr int WeakOneEditCost = 4;
// The near misses of the walk over the known words: at most MaxNearEdits edits, at most
// MaxUnrelatedEdits of them bringing in a letter no cheap slip explains (an other letter, a
// stray one beside no key it touches), costing at most NearMissCostLimit.
constexpr std::size_t MaxNearEdits = 2;
constexpr std::size_t MaxUnrelatedEdits = 1;
constexpr int NearMissCostLimit = 12;
// Two edits change too much of a shorter word to be a slip (vim is not is).
constexpr std::size_t TwoEditLetters = 4;
// Words whose suggestions a SuggestionCache holds at most.
constexpr std::size_t SuggestionCacheCapacity = 4096;

enum class CasePattern { Lower, Capitalized, Upper };
// Upper when every letter is (and there are two or more), Capitalized when the first is,
// else Lower; the letters of UTF-8 are code points with Unicode's case, else bytes.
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
