// Reading the in-memory screen back in tests: rows as text, runs of attributes.
#pragma once

#include <string>

#include "platform/pc/codepage437.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"

namespace testing_support {

// The characters of one row, columns from..to (1-based, inclusive).
inline std::string RowText(int row, int from = 1, int to = platform::ScreenColumns) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text.push_back(static_cast<char>(platform::CellChar(column, row)));
  return text;
}

// The row's text with trailing blanks removed.
inline std::string TrimmedRow(int row) {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the cells of columns from..to show, as UTF-8: the character a cell draws, or its byte's
// code page 437 glyph.
inline std::string ShownText(int row, int from = 1, int to = platform::ScreenColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    char32_t character = platform::CellCharacter(column, row);
    platform::AppendUtf8(
        character ? character : platform::Cp437Glyph(platform::CellChar(column, row)), text);
  }
  return text;
}

// The same with trailing blanks removed.
inline std::string TrimmedShownText(int row) {
  std::string text = ShownText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// True when every cell of columns from..to on the row has the attribute.
inline bool RowHasAttr(int row, int from, int to, std::uint8_t attr) {
  for (int column = from; column <= to; ++column)
    if (platform::CellAttr(column, row) != attr) return false;
  return true;
}

}  // namespace testing_support
