// Mouse and keyboard as one stream: the pointer is put back in the middle at every call, and
// enough travel in one direction is one step that way.
#include "screen/mouse_input.h"

#include "platform/pc/console.h"
#include "platform/pc/mouse_driver.h"
#include "screen/key_input.h"

namespace screen {

void ResetMouseInput() {
  MouseInput = MouseInputState{};
}

void InitMouse() {
  MouseInput.MousePresent = ResetMouse();
  if (MouseInput.MousePresent) MouseInput.MouseThreshold = 1;
}

bool ResetMouse() {
  return platform::MouseDriverReset();
}

void ReadMouse(std::uint8_t& buttons, std::int16_t& column, std::int16_t& row) {
  platform::MouseReading reading = platform::MouseDriverRead();
  column = static_cast<std::int16_t>(reading.x / 8u);
  row = static_cast<std::int16_t>(reading.y / 8u);
  bool left = reading.buttons & platform::LeftButtonBit;
  bool right = reading.buttons & platform::RightButtonBit;
  buttons = left && right ? 3 : left ? 1 : right ? 2 : 0;
}

void SetMousePos(std::int16_t column, std::int16_t row) {
  platform::MouseDriverSetPosition(column * 8 - 1, row * 8 - 1);
}

namespace {

// The first test that holds gives its code; buttons alone give a click.
bool PollMouse(std::uint8_t& code) {
  std::uint8_t buttons;
  std::int16_t column, row;
  ReadMouse(buttons, column, row);
  bool event = false;
  if (buttons == 1 || buttons == 2) {
    code = buttons == 1 ? LeftClick : RightClick;
    event = true;
  }
  const std::int16_t threshold = MouseInput.MouseThreshold;
  if (row - MouseCentreRow > 1) {
    code = PointerDown;
    event = true;
  } else if (MouseCentreRow - row > 1) {
    code = PointerUp;
    event = true;
  } else if (column - MouseCentreColumn > threshold) {
    code = PointerRight;
    event = true;
  } else if (MouseCentreColumn - column > threshold) {
    code = PointerLeft;
    event = true;
  }
  return event;
}

}  // namespace

std::uint8_t GetMouseKey() {
  bool mouseEvent = false;
  std::uint8_t code = 0;
  if (MouseInput.MousePresent) SetMousePos(MouseCentreColumn, MouseCentreRow);
  for (;;) {
    if (MouseInput.MousePresent) mouseEvent = PollMouse(code);
    if (mouseEvent || platform::ConsoleKeyWaiting()) break;
  }
  if (!mouseEvent) return ReadMergedKey();
  if (code == LeftClick || code == RightClick) platform::ConsoleDelay(ClickPauseMilliseconds);
  return code;
}

}  // namespace screen
