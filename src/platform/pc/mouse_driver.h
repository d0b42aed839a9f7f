// The mouse driver's functions 0 (reset), 3 (read) and 4 (set position), emulated on the
// terminal's mouse reports. The driver keeps a virtual pointer in pixels, eight to a cell, that
// function 4 sets and that each reported motion moves by the distance it travelled.
#pragma once

#include <cstdint>

namespace platform {

constexpr int PixelsPerCell = 8;
constexpr int PointerMaxX = 639, PointerMaxY = 199;
constexpr std::uint16_t LeftButtonBit = 1, RightButtonBit = 2;

struct MouseDriverState {
  int x = 0, y = 0;                 // the virtual pointer, pixels
  bool haveReference = false;       // a report has been seen since reporting began
  int lastColumn = 0, lastRow = 0;  // the terminal pointer at the last report
  bool leftDown = false, rightDown = false;
  bool leftPressed = false, rightPressed = false;  // a press seen since the last read
  bool watching = false;
};
inline MouseDriverState MouseDriver;

struct MouseReading {
  std::uint16_t buttons = 0;   // BX
  std::uint16_t x = 0, y = 0;  // CX, DX
};

// Function 0: true when a driver answers (the terminal reports mouse events).
bool MouseDriverReset();
// Function 3. A button pressed and released again since the last read still reads as down once,
// so a quick click is never lost between two reads.
MouseReading MouseDriverRead();
// Function 4.
void MouseDriverSetPosition(int x, int y);
// The mouse reports are wanted only while the picker reads the mouse: elsewhere the terminal
// keeps its own text selection.
void MouseDriverWatch(bool on);

}  // namespace platform
