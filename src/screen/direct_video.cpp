// Direct video: the writes go cell after cell, running on into the next row past column 80.
// No CGA can be present behind a terminal, so the retrace wait for snow is never needed.
#include "screen/direct_video.h"

#include <array>

#include "platform/pc/bios.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/screen_memory.h"

namespace screen {
namespace {

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr std::array<FrameChars, 5> FrameStyles = {{
    {32, 32, 32, 32, 32, 32},
    {218, 191, 192, 217, 196, 179},
    {201, 187, 200, 188, 205, 186},
    {214, 183, 211, 189, 196, 186},
    {213, 184, 212, 190, 205, 179},
}};

// Styles 0 to 4 pick a row of FrameStyles, whose numbers stand in the field order of FrameChars. A
// larger style is itself the character to draw with: style 300 gives 300 & 0xFF = 44 for all six
// parts.
FrameChars CharsOf(BoxStyle style) {
  if (style < FrameStyles.size()) return FrameStyles[style];
  auto ch = static_cast<std::uint8_t>(style & 0xFF);
  return {ch, ch, ch, ch, ch, ch};
}

std::string OneChar(std::uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

// Only AX is filled in; the BIOS takes the function number from its high byte.
platform::VideoRegisters CallVideo(std::uint16_t ax) {
  platform::VideoRegisters in;
  in.ax = ax;
  return platform::BiosVideo(in);
}

}  // namespace

void ResetDirectVideo() {
  DirectVideo = DirectVideoState{};
}

// The foreground sits in the low four bits and the background above it: fore 14 and back 4 give 14
// | 64 = 78, which is AccentAttr (0x4E). A fore above 15 would spill into the background bits.
ScreenAttr MakeAttr(int fore, int back) {
  return static_cast<ScreenAttr>((fore | (back * 16)) & 0xFF);
}

std::string RepeatChar(int count, std::uint8_t ch) {
  if (count < 1 || count > MaxRepeat) count = 1;
  return std::string(static_cast<std::size_t>(count), static_cast<char>(ch));
}

void WriteDirect(int column, int row, ScreenAttr attr, std::string_view text) {
  platform::BoundedString<ScreenTextCapacity> cut(text);
  // Just the low 8 bits of column and row count, so column 257 is column 1.
  long offset = platform::CellOffset(column & 0xFF, row & 0xFF);
  for (std::size_t i = 0; i < cut.Length(); ++i, offset += 2)
    platform::StoreCellAt(offset, cut.Byte(i), attr);
}

void FillArea(int x1, int y1, int x2, int y2, int fore, int back) {
  // The right edge is clipped before the width is taken, since RepeatChar answers a count above 80
  // with a single character.
  if (x2 > 80) x2 = 80;
  std::string blanks = RepeatChar(x2 - x1 + 1, ' ');
  for (int y = y1; y <= y2; ++y) WriteDirect(x1, y, MakeAttr(fore, back), blanks);
}

void DrawFrame(int x1, int y1, int x2, int y2, int fore, int back, BoxStyle style) {
  ScreenAttr a = MakeAttr(fore, back);
  FrameChars c = CharsOf(style);
  WriteDirect(x1, y1, a, OneChar(c.topLeft));
  // The corner must follow this line. With x2 = x1 + 1 the count is 0, RepeatChar still gives one
  // character, and it lands on x2, where the corner then replaces it.
  WriteDirect(x1 + 1, y1, a, RepeatChar(x2 - x1 - 1, c.horizontal));
  WriteDirect(x2, y1, a, OneChar(c.topRight));
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    WriteDirect(x1, y, a, OneChar(c.vertical));
    WriteDirect(x2, y, a, OneChar(c.vertical));
  }
  WriteDirect(x1, y2, a, OneChar(c.bottomLeft));
  WriteDirect(x1 + 1, y2, a, RepeatChar(x2 - x1 - 1, c.horizontal));
  WriteDirect(x2, y2, a, OneChar(c.bottomRight));
}

void DrawBox(int x1, int y1, int x2, int y2, int fore, int back, BoxStyle style) {
  DrawFrame(x1, y1, x2, y2, fore, back, style);
  FillArea(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fore, back);
}

std::uint8_t GetVideoMode() {
  // Function 0x0F returns the mode in AL. The answer is also kept in DirectVideo, so asking
  // refreshes the shared state.
  DirectVideo.VideoMode = CallVideo(0x0F00).al();
  return DirectVideo.VideoMode;
}

void InitDirectVideo() {
  // Mode 7 is the monochrome text mode, whose memory starts at another segment than that of the
  // colour modes.
  DirectVideo.VideoSegment = (GetVideoMode() == 7) ? MonochromeSegment : ColourSegment;
}

}  // namespace screen
