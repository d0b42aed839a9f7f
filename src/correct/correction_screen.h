// The correction screen: the document divided into the display rows of the 80-column window,
// one unknown word shown bright in six rows of its context above the command bar, and the
// status rows below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/document.h"

namespace correct {

constexpr int ContextRows = 6;
constexpr int ContextWindowRow = 2;  // screen row 4
constexpr int UpperRuleRow = 3, LowerRuleRow = 10;
constexpr int WindowColumns = 80;
// The status rows below the command bar: texts at window column 5 (screen row = window row + 2).
constexpr int StatusColumn = 5;
constexpr int BlankLineWidth = 75;  // columns 5..79
constexpr int WindowRowOffset = 2;  // the window starts on screen row 3

// Row r (1-based) starts at element [r - 1]; starts never decrease. A document of line ends
// only has one row more than it has bytes.
using RowTable = std::vector<engine::Position>;

// The rows of the check's loaded bytes in the window.
RowTable BuildRowTable(const engine::Check& check);
void DrawCommandBar();
// The rows are BuildRowTable's for the check; position is the start of the word shown bright.
void DrawCorrectionScreen(const engine::Check& check, const RowTable& rows,
                          engine::Position position);

void BlankStatusLine(int row);
// Blanks the typed-line row and whatever a long line's echo wrapped onto the row below it.
void BlankTypedRows(int row);

}  // namespace correct
