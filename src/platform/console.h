// The console: flowing text at a cursor inside a window of the text screen, in a current
// attribute, and key and line input. Columns and rows of the window are whole-screen, 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace platform {

constexpr std::uint8_t IntensityBit = 0x08;
// The longest line ConsoleReadLine takes, as the PC console's line buffer.
constexpr std::size_t ConsoleLineLimit = 127;

struct ConsoleState {
  int left = 1, top = 1, right = 80, bottom = 25;  // the window, whole-screen
  int column = 1, row = 1;                         // the cursor, whole-screen
  std::uint8_t attr = 0x07;
};
inline ConsoleState Console;

// Window the whole screen, cursor at the top left, attribute from the cell under the cursor.
void ConsoleStart();

void ConsoleSetWindow(int x1, int y1, int x2, int y2);
void ConsoleClear();
// Column and row within the window, from 1; a place outside the window is ignored.
void ConsoleGoto(int column, int row);
void ConsoleHighIntensity();
void ConsoleLowIntensity();
void ConsoleWrite(std::uint8_t byte);
void ConsoleWrite(std::string_view text);
// Every byte as its glyph, control bytes included: for text typed by the user.
void ConsoleWriteGlyphs(std::string_view text);
// A blank in a field of width n: n cells of blanks.
void ConsoleWriteBlanks(int n);
void ConsoleWriteLine(std::string_view text = {});
bool ConsoleKeyWaiting();
std::uint8_t ConsoleReadKey();
// Reads a line typed up to Enter with Backspace editing, echoed at the cursor as glyphs; the
// cursor then goes to the start of the next row. Returns every byte typed but those the editing
// uses (Enter, Backspace, extended keys); callers keep its first n bytes.
std::string ConsoleReadLine();
void ConsoleDelay(unsigned ms);
// Shows the screen now. The screen is otherwise shown only when a key is awaited, so a text
// that tells of long work is shown with this before the work starts.
void ConsoleShowScreen();

}  // namespace platform
