// The display-row table and drawing the correction screen.
#include "correct/correction_screen.h"

#include <algorithm>
#include <string_view>

#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

using engine::Document;
using engine::Position;

struct Label {
  int column, row;
  const char* text;
};
constexpr std::array<Label, 5> CommandBar{{
    {8, 20, "Save changes"},
    {32, 20, "Change word"},
    {56, 20, "Quit to Edit Menu"},
    {27, 22, "Next word"},
    {41, 22, "Previous word"},
}};

Position RowStartOf(std::uint32_t row) {
  return CorrectionScreen.RowStart[row - 1];
}

// The first row that starts at or after the position, or the last row.
std::uint32_t RowAtOrAfter(Position position) {
  auto begin = CorrectionScreen.RowStart.begin();
  auto end = begin + CorrectionScreen.RowCount;
  auto found = std::lower_bound(begin, end, position);
  if (found == end) return CorrectionScreen.RowCount;
  return static_cast<std::uint32_t>(found - begin) + 1;
}

void WriteContext(Position position, Position from, Position to) {
  platform::ConsoleGoto(1, ContextWindowRow);
  for (std::uint32_t i = from; i < to; ++i) {
    std::uint8_t b = Document.DocumentBuffer[i];
    if (i == position) platform::ConsoleHighIntensity();
    if (!engine::IsWordLetter(b)) platform::ConsoleLowIntensity();
    platform::ConsoleWrite(b);
  }
}

}  // namespace

void ResetCorrectionScreen() {
  CorrectionScreen.RowStart.fill(0);
  CorrectionScreen.RowCount = 1;
}

std::uint32_t BuildRowTable() {
  auto& rowStart = CorrectionScreen.RowStart;
  std::uint32_t length = std::min<std::uint32_t>(Document.DocumentLength, engine::DocumentCapacity);
  std::string_view text(reinterpret_cast<const char*>(Document.DocumentBuffer), length);
  int column = 1;
  std::uint32_t row = 1;
  rowStart[0] = 0;
  for (std::uint32_t p = 0; p < length;) {
    std::size_t cellBytes = platform::CellBytes(text.substr(p));
    switch (platform::FlowOver(column, Document.DocumentBuffer[p], WindowColumns)) {
      case platform::FlowMove::WrapBefore:
        rowStart[row++] = static_cast<Position>(p);
        break;
      case platform::FlowMove::DownAfter:
        rowStart[row++] = static_cast<Position>(p + 1);
        break;
      case platform::FlowMove::SameRow:
        break;
    }
    p += static_cast<std::uint32_t>(cellBytes);
  }
  return row;
}

void DrawCommandBar() {
  for (const Label& label : CommandBar)
    screen::WriteMarkedAt(label.column, label.row, 1, screen::NormalAttr, screen::AccentAttr,
                          label.text);
}

void DrawCorrectionScreen(Position position) {
  auto rowCount = static_cast<std::int64_t>(CorrectionScreen.RowCount);
  std::int64_t r = RowAtOrAfter(position);
  std::int64_t first = r - ContextRows / 2, last = r + ContextRows / 2;
  if (first < 1) first = 1, last = ContextRows + 1;
  if (last > rowCount) last = rowCount, first = last - ContextRows;
  if (first < 1) first = 1;

  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  DrawCommandBar();
  screen::DrawRule(1, UpperRuleRow, screen::NormalAttr, WindowColumns, screen::RuleChar);
  screen::DrawRule(1, LowerRuleRow, screen::NormalAttr, WindowColumns, screen::RuleChar);
  Position from = RowStartOf(static_cast<std::uint32_t>(first));
  Position to = RowStartOf(static_cast<std::uint32_t>(last));
  if (to > from) WriteContext(position, from, to);
  screen::CursorOff();
}

void BlankStatusLine(int row) {
  platform::ConsoleGoto(StatusColumn, row);
  platform::ConsoleWriteBlanks(BlankLineWidth);
}

void BlankTypedRows(int row) {
  // The echo of a long line reaches the last column and wraps onto the next row; the line is
  // stored cut, so nothing of the dropped part may stay on the screen.
  platform::ConsoleGoto(platform::ScreenColumns, row);
  platform::ConsoleWriteBlanks(1);
  platform::ConsoleGoto(1, row + 1);
  platform::ConsoleWriteBlanks(platform::ScreenColumns);
  BlankStatusLine(row);
}

}  // namespace correct
