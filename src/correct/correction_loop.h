// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// Needs a loaded document with at least one unknown occurrence, a record for each, and the
// frame screen's window; starts at word 1 and returns on Q.
void CorrectionLoop(EditSession& session);

}  // namespace correct
