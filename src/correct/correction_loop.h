// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

#include <cstdint>
#include <string_view>

namespace correct {

// The loop's texts, at StatusColumn of the window rows below.
constexpr int CorrectionRow = 13, ChangedRow = 15, AddedRow = 16;
constexpr std::string_view CorrectionPrompt = "Correction?  : ";
constexpr std::string_view ChangedLabel = "Changed to   : ";
constexpr std::string_view AddedText = "Added to dictionary";

struct CorrectionLoopState {
  std::uint16_t CurrentWord = 1;  // into UnknownList and CorrectionList, 1-based
};
inline CorrectionLoopState CorrectionLoopData;
void ResetCorrectionLoop();

// Needs a loaded document, UnknownCount >= 1 and the frame screen's window; returns on Q.
void CorrectionLoop();

}  // namespace correct
