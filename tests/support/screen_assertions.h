// Reading the in-memory screen back in tests: rows as text, runs of attributes.
#pragma once

#include <string>

#include "platform/screen_memory.h"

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

// True when every cell of columns from..to on the row has the attribute.
inline bool RowHasAttr(int row, int from, int to, std::uint8_t attr) {
  for (int column = from; column <= to; ++column)
    if (platform::CellAttr(column, row) != attr) return false;
  return true;
}

}  // namespace testing_support
