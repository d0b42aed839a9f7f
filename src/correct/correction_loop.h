// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

#include <cstdint>
#include <string_view>

namespace correct {

// The loop's texts, at window column 5 of the window rows below (screen row = window row + 2).
constexpr int StatusColumn = 5;
constexpr int CorrectionRow = 13, ChangedRow = 15, AddedRow = 16;
constexpr int BlankLineWidth = 75;  // columns 5..79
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

// Blanks the typed-line row and whatever a long line's echo wrapped onto the row below it.
void BlankTypedRows(int row);
void BlankStatusLine(int row);

}  // namespace correct
