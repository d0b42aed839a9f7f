// The keyboard and the mouse merged into one stream of 8-bit codes for the file picker.
#pragma once

#include <cstdint>

namespace screen {

constexpr std::uint8_t PointerUp = 128;
constexpr std::uint8_t PointerDown = 129;
constexpr std::uint8_t PointerLeft = 130;
constexpr std::uint8_t PointerRight = 131;
constexpr std::uint8_t RightClick = 132;
constexpr std::uint8_t LeftClick = 133;
constexpr unsigned ClickPauseMilliseconds = 150;
// Where every read puts the pointer back, in cells counted from 1.
constexpr int MouseCentreColumn = 40, MouseCentreRow = 13;

struct MouseInputState {
  bool MousePresent = false;
  std::int16_t MouseThreshold = 0;
};
inline MouseInputState MouseInput;
void ResetMouseInput();

void InitMouse();
bool ResetMouse();
// Buttons 0 none, 1 left, 2 right, 3 both; column and row of the cell, counted from 0.
void ReadMouse(std::uint8_t& buttons, std::int16_t& column, std::int16_t& row);
void SetMousePos(std::int16_t column, std::int16_t row);
std::uint8_t GetMouseKey();

}  // namespace screen
