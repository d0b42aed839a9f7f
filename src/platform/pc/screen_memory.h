// The 80x25 text screen's memory: two bytes a cell (character, attribute), row after row, and
// beside it the character a cell of outside text draws instead of its byte's glyph.
// Writes outside the screen are dropped; the backends read it to show the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pc/text_cells.h"

namespace platform {

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr std::size_t BytesPerRow = ScreenColumns * 2;
constexpr std::size_t ScreenBytes = BytesPerRow * ScreenRows;
constexpr std::size_t ScreenCells = ScreenColumns * ScreenRows;
constexpr std::uint8_t BlankChar = 0x20;
constexpr std::uint8_t StartAttr = 0x07;

struct ScreenMemoryState {
  constexpr ScreenMemoryState() {
    for (std::size_t i = 0; i < ScreenBytes; i += 2) {
      bytes[i] = BlankChar;
      bytes[i + 1] = StartAttr;
    }
  }
  std::array<std::uint8_t, ScreenBytes> bytes{};
  std::array<char32_t, ScreenCells> characters{};  // 0: the byte's code page 437 glyph
  bool dirty = true;  // set by every store; the backend clears it when it has shown the screen
};
inline ScreenMemoryState ScreenMemory;

// A blank screen of light grey on black, as the machine starts.
void ResetScreenMemory();

// Byte offset of the cell at 1-based column, row: (row - 1) * 160 + (column - 1) * 2.
constexpr long CellOffset(int column, int row) {
  return static_cast<long>(row - 1) * static_cast<long>(BytesPerRow) + (column - 1) * 2L;
}

// Stores one cell at a byte offset; an offset outside the screen stores nothing.
void StoreCellAt(long offset, std::uint8_t ch, std::uint8_t attr);
inline void StoreCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
  if (column < 1 || column > ScreenColumns) return;
  StoreCellAt(CellOffset(column, row), ch, attr);
}

// The same with the character the cell draws.
void StoreTextCellAt(long offset, TextCell cell, std::uint8_t attr);

std::uint8_t CellChar(int column, int row);
// The character drawn instead of the byte's glyph, or 0.
char32_t CellCharacter(int column, int row);
std::uint8_t CellAttr(int column, int row);

}  // namespace platform
