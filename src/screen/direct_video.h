// Boxes, fills and one-attribute texts written straight into the screen's memory, and the
// video mode found at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen_text.h"

namespace screen {

constexpr std::uint16_t MonochromeSegment = 0xB000;
constexpr std::uint16_t ColourSegment = 0xB800;
constexpr int MaxRepeat = 80;

struct DirectVideoState {
  std::uint16_t VideoSegment = ColourSegment;
  std::uint8_t VideoMode = 3;
};
inline DirectVideoState DirectVideo;
void ResetDirectVideo();

using BoxStyle = std::uint16_t;

ScreenAttr MakeAttr(int fore, int back);
// count copies of ch; a count outside 1..80 gives one.
std::string RepeatChar(int count, std::uint8_t ch);
void WriteDirect(int column, int row, ScreenAttr attr, std::string_view text);
void FillArea(int x1, int y1, int x2, int y2, int fore, int back);
void DrawFrame(int x1, int y1, int x2, int y2, int fore, int back, BoxStyle style);
void DrawBox(int x1, int y1, int x2, int y2, int fore, int back, BoxStyle style);
std::uint8_t GetVideoMode();
void InitDirectVideo();

}  // namespace screen
