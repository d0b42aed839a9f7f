// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "correct/corrections.h"

namespace correct {

// The loop's texts, at StatusColumn of the window rows below.
constexpr int CorrectionRow = 13, ChangedRow = 15, AddedRow = 16;
constexpr std::string_view CorrectionPrompt = "Correction?  : ";
constexpr std::string_view ChangedLabel = "Changed to   : ";
constexpr std::string_view AddedText = "Added to dictionary";

// In Linux text, where the loop stands: right-aligned on a screen row the correction screen
// leaves free, and instead of it the end a move could not pass, so that no key goes unanswered.
constexpr int ProgressScreenRow = 11;
constexpr std::string_view LastWordText = "Last word";
constexpr std::string_view FirstWordText = "First word";
// "Word K of N".
std::string ProgressText(std::size_t word, std::size_t count);

// In Linux text, on a screen row the correction screen leaves free: the near misses of the word
// shown, numbered for the digit keys that take one as its correction. A correction made at
// another occurrence of the same word comes first, so that one key repeats it.
constexpr int SuggestionScreenRow = 12;
constexpr std::size_t OfferedLimit = 9;
// "1 letter  2 later  3 leger": as many whole suggestions as fit from StatusColumn to the last
// column; offered is cut to those.
std::string SuggestionRowText(std::vector<std::string>& offered);
// What the session offers for its current word: the repeated correction, then the lexicon's.
std::vector<std::string> OfferedFor(EditSession& session);

// Needs a loaded document with at least one unknown occurrence, a record for each, and the
// frame screen's window; starts at word 1 and returns on Q.
void CorrectionLoop(EditSession& session);

}  // namespace correct
