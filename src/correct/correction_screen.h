// The correction screen: the document divided into the display rows of the 80-column window,
// one unknown word shown bright in six rows of its context above the command bar, and the
// status rows below it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/document.h"

namespace correct {

// A document of line ends only has one row more than it has bytes.
constexpr std::size_t RowTableCapacity = engine::DocumentCapacity + 1;
constexpr int ContextRows = 6;
constexpr int ContextWindowRow = 2;  // screen row 4
constexpr int UpperRuleRow = 3, LowerRuleRow = 10;
constexpr int WindowColumns = 80;
// The status rows below the command bar: texts at window column 5 (screen row = window row + 2).
constexpr int StatusColumn = 5;
constexpr int BlankLineWidth = 75;  // columns 5..79

struct CorrectionScreenState {
  // Row r (1-based) starts at RowStart[r - 1]; starts never decrease.
  std::array<engine::Position, RowTableCapacity> RowStart{};
  std::uint32_t RowCount = 1;
};
inline CorrectionScreenState CorrectionScreen;
void ResetCorrectionScreen();

// Fills RowStart from DocumentBuffer and returns the number of rows.
std::uint32_t BuildRowTable();
void DrawCommandBar();
// Needs RowCount to hold the result of BuildRowTable for the current document.
void DrawCorrectionScreen(engine::Position position);

void BlankStatusLine(int row);
// Blanks the typed-line row and whatever a long line's echo wrapped onto the row below it.
void BlankTypedRows(int row);

}  // namespace correct
