// The display-row table and drawing the correction screen.
#include "correct/correction_screen.h"

#include <algorithm>
#include <string_view>

#include "engine/word_table.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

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

// The rows the context is chosen from: the table's, and in Linux text one more that starts where
// the bytes end when the last row holds any, so that a last row without a line end shows too.
struct RowBounds {
  const RowTable& starts;
  Position end;
  std::size_t count;
};

RowBounds RowBoundsOf(const engine::Check& check, const RowTable& rows) {
  Position end = static_cast<Position>(check.DocumentLength);
  bool endRow = platform::ShowsUnendedLastRow() && rows.back() < end;
  return {rows, end, rows.size() + (endRow ? 1 : 0)};
}

Position RowStartOf(const RowBounds& rows, std::size_t row) {
  return row <= rows.starts.size() ? rows.starts[row - 1] : rows.end;
}

// The first row that starts at or after the position, or the last row.
std::size_t RowAtOrAfter(const RowBounds& rows, Position position) {
  auto found = std::lower_bound(rows.starts.begin(), rows.starts.end(), position);
  if (found == rows.starts.end()) return rows.count;
  return static_cast<std::size_t>(found - rows.starts.begin()) + 1;
}

// The word at position bright to its end as the check found it, when it starts in the rows shown;
// every other non-letter normal.
void WriteContext(const engine::Check& check, Position position, Position from, Position to) {
  std::size_t wordEnd = engine::FoundWordEnd(check, position);
  if (position < from) wordEnd = position;
  platform::ConsoleGoto(1, ContextWindowRow);
  for (std::uint32_t i = from; i < to; ++i) {
    std::uint8_t b = check.DocumentBuffer[i];
    if (i >= position && i < wordEnd)
      platform::ConsoleHighIntensity();
    else if (!engine::IsWordLetter(check.Rule, b))
      platform::ConsoleLowIntensity();
    platform::ConsoleWrite(b);
  }
}

}  // namespace

RowTable BuildRowTable(const engine::Check& check) {
  std::string_view text = engine::LoadedText(check);
  RowTable rows{0};
  int column = 1;
  for (std::uint32_t p = 0; p < text.size();) {
    std::size_t cellBytes = platform::CellBytes(text.substr(p));
    switch (platform::FlowOver(column, check.DocumentBuffer[p], WindowColumns)) {
      case platform::FlowMove::WrapBefore:
        rows.push_back(static_cast<Position>(p));
        break;
      case platform::FlowMove::DownAfter:
        rows.push_back(static_cast<Position>(p + 1));
        break;
      case platform::FlowMove::SameRow:
        break;
    }
    p += static_cast<std::uint32_t>(cellBytes);
  }
  return rows;
}

void DrawCommandBar() {
  for (const Label& label : CommandBar)
    screen::WriteMarkedAt(label.column, label.row, 1, screen::NormalAttr, screen::AccentAttr,
                          label.text);
}

void DrawCorrectionScreen(const engine::Check& check, const RowTable& table, Position position) {
  const RowBounds rows = RowBoundsOf(check, table);
  auto rowCount = static_cast<std::int64_t>(rows.count);
  auto r = static_cast<std::int64_t>(RowAtOrAfter(rows, position));
  std::int64_t first = r - ContextRows / 2, last = r + ContextRows / 2;
  if (first < 1) first = 1, last = ContextRows + 1;
  if (last > rowCount) last = rowCount, first = last - ContextRows;
  if (first < 1) first = 1;

  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  DrawCommandBar();
  screen::DrawRule(1, UpperRuleRow, screen::NormalAttr, WindowColumns, screen::RuleChar);
  screen::DrawRule(1, LowerRuleRow, screen::NormalAttr, WindowColumns, screen::RuleChar);
  Position from = RowStartOf(rows, static_cast<std::size_t>(first));
  Position to = RowStartOf(rows, static_cast<std::size_t>(last));
  if (to > from) WriteContext(check, position, from, to);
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
