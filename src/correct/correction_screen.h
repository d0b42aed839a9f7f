// The correction screen: the document divided into the display rows of the 80-column window,
// and one unknown word shown bright in six rows of its context above the command bar.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/document.h"

namespace correct {

// A document of line ends only has one row more than it has bytes.
constexpr std::size_t RowTableCapacity = check::DocumentCapacity + 1;
constexpr int ContextRows = 6;
constexpr int ContextWindowRow = 2;  // screen row 4
constexpr int UpperRuleRow = 3, LowerRuleRow = 10;
constexpr int WindowColumns = 80;

struct CorrectionScreenState {
  // Row r (1-based) starts at RowStart[r - 1]; starts never decrease.
  std::array<check::Position, RowTableCapacity> RowStart{};
  std::uint32_t RowCount = 1;
};
inline CorrectionScreenState CorrectionScreen;
void ResetCorrectionScreen();

// Fills RowStart from DocumentBuffer and returns the number of rows.
std::uint32_t BuildRowTable();
void DrawCommandBar();
// Needs RowCount to hold the result of BuildRowTable for the current document.
void DrawCorrectionScreen(check::Position position);

}  // namespace correct
