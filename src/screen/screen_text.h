// Fixed-position text written straight into the screen's cells, rules, centred lines and the
// cursor. None of it moves the console cursor or looks at its window.
#pragma once

#include <cstdint>
#include <string_view>

namespace screen {

using ScreenAttr = std::uint8_t;

constexpr ScreenAttr NormalAttr = 0x11;     // blue on blue: solid bands and bars
constexpr ScreenAttr AccentAttr = 0x4E;     // yellow on red
constexpr ScreenAttr HighlightAttr = 0x09;  // light blue on black
constexpr std::uint8_t RuleChar = 196;      // single horizontal line
constexpr std::size_t ScreenTextCapacity = 255;

bool IsMonochrome();
void CursorOn();
void CursorOff();

// Texts are cut to 255 bytes.
void WriteAt(int column, int row, ScreenAttr attr, std::string_view text);
void WriteMarkedAt(int column, int row, int markPos, ScreenAttr attr, ScreenAttr markAttr,
                   std::string_view text);
void DrawRule(int column, int row, ScreenAttr attr, int count, std::uint8_t ch);
// Starts at column (80 - length) div 2; the low 8 bits of row and attr are used.
void WriteCentered(int row, int attr, std::string_view text);
// Text from outside the program (names, document text), in the cells the console shows it in:
// cut to 255 bytes at a cell's end, centred by the columns it takes.
void WriteOutsideAt(int column, int row, ScreenAttr attr, std::string_view text);
void WriteOutsideCentered(int row, ScreenAttr attr, std::string_view text);

}  // namespace screen
