// The text screen's memory and its dirty mark.
#include "platform/pc/screen_memory.h"

namespace platform {

// Keeps each cell's byte pair and its entry in the parallel character array in step: both store
// functions end in StoreTextCellAt, which writes all three values and marks the screen dirty. The
// readers give 0 for a place outside the screen.
void ResetScreenMemory() {
  ScreenMemory = ScreenMemoryState{};
}

void StoreCellAt(long offset, std::uint8_t ch, std::uint8_t attr) {
  StoreTextCellAt(offset, TextCell{ch, 0}, attr);
}

void StoreTextCellAt(long offset, TextCell cell, std::uint8_t attr) {
  // The attribute byte must fit too: the last cell starts at offset 3998 of 4000.
  if (offset < 0 || offset + 1 >= static_cast<long>(ScreenBytes)) return;
  ScreenMemory.bytes[offset] = cell.code;
  ScreenMemory.bytes[offset + 1] = attr;
  ScreenMemory.characters[offset / 2] = cell.character;
  ScreenMemory.dirty = true;
}

std::uint8_t CellChar(int column, int row) {
  long offset = CellOffset(column, row);
  // The column needs its own test: column 81 of row 1 gives offset 160, which is column 1 of row
  // 2.
  if (column < 1 || column > ScreenColumns || offset < 0 || offset >= long(ScreenBytes)) return 0;
  return ScreenMemory.bytes[offset];
}

std::uint8_t CellAttr(int column, int row) {
  long offset = CellOffset(column, row);
  if (column < 1 || column > ScreenColumns || offset < 0 || offset >= long(ScreenBytes)) return 0;
  return ScreenMemory.bytes[offset + 1];
}

char32_t CellCharacter(int column, int row) {
  long offset = CellOffset(column, row);
  if (column < 1 || column > ScreenColumns || offset < 0 || offset >= long(ScreenBytes)) return 0;
  return ScreenMemory.characters[offset / 2];
}

}  // namespace platform
