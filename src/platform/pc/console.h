// The console: flowing text at a cursor inside a window of the text screen, in a current
// attribute, and key and line input. Columns and rows of the window are whole-screen, 1-based.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/keys.h"

namespace platform {

constexpr std::uint8_t IntensityBit = 0x08;
// The longest line ConsoleReadLine takes, in characters, as the PC console's line buffer.
constexpr std::size_t ConsoleLineLimit = 127;

struct ConsoleState {
  int left = 1, top = 1, right = 80, bottom = 25;  // the window, whole-screen
  int column = 1, row = 1;                         // the cursor, whole-screen
  std::uint8_t attr = 0x07;
  // The begun UTF-8 sequence not yet shown, with the attribute of each of its bytes.
  std::string sequence;
  std::uint8_t sequenceAttrs[4] = {};
  // A typed character read ahead by ConsoleKeyWaiting, as the keyboard sent it.
  std::string keyAhead;
  bool scanCodeNext = false;  // the last key byte given was the zero of an extended key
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
// Every byte as its glyph, control bytes included (while the console shows UTF-8, a character
// as one cell): for text typed by the user.
void ConsoleWriteGlyphs(std::string_view text);
// A blank in a field of width n: n cells of blanks.
void ConsoleWriteBlanks(int n);
void ConsoleWriteLine(std::string_view text = {});
// Single keys are the PC's key bytes: a character typed shows as its code page 437 byte, and
// one that code page lacks is no key.
bool ConsoleKeyWaiting();
std::uint8_t ConsoleReadKey();
// Reads a line typed up to Enter with Backspace editing, echoed at the cursor as glyphs; the
// cursor then goes to the start of the next row. Returns the text typed, as UTF-8 while the
// console shows it: every key but those the editing uses (Enter, Backspace, extended keys) and
// the control bytes other than Tab, which are no text. Callers keep its first n characters
// (KeepCharacters).
std::string ConsoleReadLine();
// The same, except that Escape gives the line up: no line then.
std::optional<std::string> ConsoleReadLineOrEscape();
// The first n characters of a typed line.
std::string_view KeepCharacters(std::string_view line, std::size_t n);
void ConsoleDelay(unsigned ms);
// Shows the screen now. The screen is otherwise shown only when a key is awaited, so a text
// that tells of long work is shown with this before the work starts.
void ConsoleShowScreen();

// The console's layout as a count, for the readers that must know in advance where text will
// flow: over one cell of outside text, or a CR or LF, in a window width columns wide, column
// (from 1) moves on, and the text wraps before this cell or goes down a row after it.
enum class FlowMove { SameRow, WrapBefore, DownAfter };
FlowMove FlowOver(int& column, std::uint8_t firstByte, int width);

}  // namespace platform
