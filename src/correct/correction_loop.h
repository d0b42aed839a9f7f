// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

#include <cstdint>
#include <string_view>

#include "correct/corrections.h"

namespace correct {

// The loop's texts, at StatusColumn of the window rows below.
constexpr int CorrectionRow = 13, ChangedRow = 15, AddedRow = 16;
constexpr std::string_view CorrectionPrompt = "Correction?  : ";
constexpr std::string_view ChangedLabel = "Changed to   : ";
constexpr std::string_view AddedText = "Added to dictionary";

// Needs a loaded document with at least one unknown occurrence, a record for each, and the
// frame screen's window; starts at word 1 and returns on Q.
void CorrectionLoop(EditSession& session);

}  // namespace correct
