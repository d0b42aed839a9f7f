// Screen text: cells written straight into the screen, and the cursor shape.
#include "screen/screen_text.h"

#include "platform/pc/bios.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"

namespace screen {
namespace {

using Text = platform::BoundedString<ScreenTextCapacity>;

void SetCursorShape(std::uint8_t start, std::uint8_t end) {
  platform::VideoRegisters in;
  in.ax = 0x0100;
  // The first scan line goes in CH and the last in CL: 6 and 7 give 0x0607.
  in.cx = static_cast<std::uint16_t>(start << 8 | end);
  platform::BiosVideo(in);
}

}  // namespace

bool IsMonochrome() {
  std::uint16_t bits = platform::BiosEquipmentList() & platform::EquipmentDisplayBits;
  // Both display bits must be set for monochrome; one alone means a colour display.
  return bits == platform::EquipmentDisplayBits;
}

// The monochrome character cell is taller, so its underline cursor lies on lower scan lines.
void CursorOn() {
  if (IsMonochrome())
    SetCursorShape(11, 12);
  else
    SetCursorShape(6, 7);
}

void CursorOff() {
  SetCursorShape(platform::CursorHiddenBit, 0);
}

void WriteAt(int column, int row, ScreenAttr attr, std::string_view text) {
  // Mark position 0 matches no character, because the loop in WriteMarkedAt counts from 1.
  WriteMarkedAt(column, row, 0, attr, attr, text);
}

void WriteMarkedAt(int column, int row, int markPos, ScreenAttr attr, ScreenAttr markAttr,
                   std::string_view text) {
  Text cut(text);
  long base = platform::CellOffset(column, row);
  for (std::size_t i = 1; i <= cut.Length(); ++i) {
    // markPos counts bytes of the text from 1, not screen columns: 3 marks the third byte, stored
    // 4 bytes after base.
    ScreenAttr a = (static_cast<int>(i) == markPos) ? markAttr : attr;
    platform::StoreCellAt(base + 2 * static_cast<long>(i) - 2, cut.Byte(i - 1), a);
  }
}

void DrawRule(int column, int row, ScreenAttr attr, int count, std::uint8_t ch) {
  long base = platform::CellOffset(column, row);
  for (int i = 0; i < count; ++i) platform::StoreCellAt(base + 2L * i, ch, attr);
}

void WriteCentered(int row, int attr, std::string_view text) {
  Text cut(text);
  // The length is taken after the cut, so it fits what is written. The 20 characters of
  // ProgramTitle start at column (80 - 20) / 2 = 30.
  int column = (80 - static_cast<int>(cut.Length())) / 2;
  WriteAt(column, row & 0xFF, static_cast<ScreenAttr>(attr & 0xFF), cut);
}

void WriteOutsideAt(int column, int row, ScreenAttr attr, std::string_view text) {
  text = text.substr(0, platform::BytesWithin(text, ScreenTextCapacity));
  long offset = platform::CellOffset(column, row);
  for (std::size_t at = 0; at < text.size(); offset += 2) {
    // One cell may take several bytes of text but always two bytes of screen memory, so the two
    // positions advance separately.
    std::size_t cellBytes = platform::CellBytes(text.substr(at));
    platform::StoreTextCellAt(offset, platform::CellOf(text.substr(at, cellBytes)), attr);
    at += cellBytes;
  }
}

void WriteOutsideCentered(int row, ScreenAttr attr, std::string_view text) {
  text = text.substr(0, platform::BytesWithin(text, ScreenTextCapacity));
  // Columns are counted, not bytes: a name of 10 bytes that shows in 8 columns starts at 36.
  int column = (80 - static_cast<int>(platform::ColumnsOf(text))) / 2;
  WriteOutsideAt(column, row, attr, text);
}

}  // namespace screen
