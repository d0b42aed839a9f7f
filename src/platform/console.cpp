// The console on the screen memory. Output moves the cursor as the PC console does: writing in
// the window's last column wraps at once, and a line feed on the last row scrolls the window.
#include "platform/console.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/screen_memory.h"

namespace platform {
namespace {

// Rows are copied from the top down, so each row is read before it is itself overwritten. The
// bottom row is then blanked in the current attribute. A window one row high skips the copying and
// is only blanked. The cursor stays where it is.
void ScrollWindowUp() {
  for (int row = Console.top; row < Console.bottom; ++row)
    for (int column = Console.left; column <= Console.right; ++column)
      StoreCell(column, row, CellChar(column, row + 1), CellAttr(column, row + 1));
  for (int column = Console.left; column <= Console.right; ++column)
    StoreCell(column, Console.bottom, BlankChar, Console.attr);
}

// Keeps the column, so a caller that wants the start of the next row sends Cr as well, as
// ConsoleWriteLine does.
void LineFeed() {
  if (Console.row < Console.bottom)
    ++Console.row;
  else
    ScrollWindowUp();
  ScreenMemory.dirty = true;  // the cursor moved
}

void WriteGlyph(std::uint8_t byte) {
  StoreCell(Console.column, Console.row, byte, Console.attr);
  // In an 80-column window a glyph stored at column 80 leaves the cursor at column 1 of the next
  // row. In the bottom right corner the window scrolls at once, and the glyph just written moves
  // up with it.
  if (++Console.column > Console.right) {
    Console.column = Console.left;
    LineFeed();
  }
}

}  // namespace

void ConsoleStart() {
  Console = ConsoleState{};
  // Needs the reset above first: it puts the cursor at 1,1, the cell whose attribute is read here.
  Console.attr = CellAttr(Console.column, Console.row);
}

void ConsoleSetWindow(int x1, int y1, int x2, int y2) {
  // A window that is inverted or reaches off the screen is ignored whole, leaving the old window
  // and cursor; a single cell is accepted.
  if (x1 < 1 || y1 < 1 || x2 > ScreenColumns || y2 > ScreenRows || x1 > x2 || y1 > y2) return;
  Console.left = x1;
  Console.top = y1;
  Console.right = x2;
  Console.bottom = y2;
  Console.column = x1;
  Console.row = y1;
  ScreenMemory.dirty = true;
}

void ConsoleClear() {
  for (int row = Console.top; row <= Console.bottom; ++row)
    for (int column = Console.left; column <= Console.right; ++column)
      StoreCell(column, row, BlankChar, Console.attr);
  Console.column = Console.left;
  Console.row = Console.top;
}

void ConsoleGoto(int column, int row) {
  // Window places become whole-screen ones: with left at 10, column 3 is screen column 12.
  int x = Console.left + column - 1, y = Console.top + row - 1;
  if (column < 1 || row < 1 || x > Console.right || y > Console.bottom) return;
  Console.column = x;
  Console.row = y;
  ScreenMemory.dirty = true;
}

void ConsoleHighIntensity() {
  Console.attr |= IntensityBit;
}
void ConsoleLowIntensity() {
  // The complement is an int; the cast brings it back to the byte 0xF7, which clears the intensity
  // bit alone.
  Console.attr &= static_cast<std::uint8_t>(~IntensityBit);
}

void ConsoleWrite(std::uint8_t byte) {
  switch (byte) {
    case Cr:
      Console.column = Console.left;
      ScreenMemory.dirty = true;
      return;
    case Lf:
      LineFeed();
      return;
    case Bs:
      // Moves without erasing, and stops at the window's left edge.
      if (Console.column > Console.left) --Console.column;
      ScreenMemory.dirty = true;
      return;
    case Bel:
      ActiveBackend().Beep();
      return;
    default:
      WriteGlyph(byte);
  }
}

void ConsoleWrite(std::string_view text) {
  for (char c : text) ConsoleWrite(static_cast<std::uint8_t>(c));
}

void ConsoleWriteGlyphs(std::string_view text) {
  for (char c : text) WriteGlyph(static_cast<std::uint8_t>(c));
}

void ConsoleWriteBlanks(int n) {
  for (int i = 0; i < n; ++i) ConsoleWrite(BlankChar);
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite(Cr);
  ConsoleWrite(Lf);
}

bool ConsoleKeyWaiting() {
  Backend& backend = ActiveBackend();
  // Shown before polling, so that a prompt just written is visible while the program looks for a
  // key.
  backend.Present();
  return backend.PollKey();
}

std::uint8_t ConsoleReadKey() {
  Backend& backend = ActiveBackend();
  backend.Present();
  return backend.ReadKeyByte();
}

std::string ConsoleReadLine() {
  std::string line;
  // Once the line holds ConsoleLineLimit bytes, further text is dropped without an echo, while
  // Enter and Backspace still work.
  for (;;) {
    std::uint8_t key = ConsoleReadKey();
    // The second byte must be taken here, or the next round would treat it as typed text.
    if (key == 0) {
      ConsoleReadKey();  // an extended key's scan code: no editing key of ours
    } else if (key == Cr) {
      break;
    } else if (key == Bs || key == 127) {
      if (!line.empty()) {
        line.pop_back();
        // Bs only moves the cursor, so the blank wipes the glyph and the second Bs steps back over
        // the blank.
        ConsoleWrite(Bs);
        ConsoleWrite(BlankChar);
        ConsoleWrite(Bs);
      }
    } else if (line.size() < ConsoleLineLimit) {
      // Any other byte is text, a Tab or a control byte included: kept, shown as its glyph.
      line.push_back(static_cast<char>(key));
      WriteGlyph(key);
    }
  }
  ConsoleWrite(Cr);
  ConsoleWrite(Lf);
  return line;
}

void ConsoleDelay(unsigned ms) {
  Backend& backend = ActiveBackend();
  backend.Present();
  backend.SleepMilliseconds(ms);
}

void ConsoleShowScreen() {
  ActiveBackend().Present();
}

}  // namespace platform
