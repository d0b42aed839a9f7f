// BIOS stand-ins answered from what the backend knows of the terminal.
#include "platform/pc/bios.h"

#include "platform/pc/backend.h"
#include "platform/pc/screen_memory.h"

namespace platform {
namespace {

bool Monochrome() {
  return !ActiveBackend().HasColours();
}

}  // namespace

std::uint16_t BiosEquipmentList() {
  // 80x25 colour is 10b in bits 4-5; monochrome 11b.
  return Monochrome() ? EquipmentDisplayBits : 0x20;
}

VideoRegisters BiosVideo(VideoRegisters in) {
  VideoRegisters out = in;
  std::uint8_t function = in.ax >> 8;
  switch (function) {
    case 0x01:
      CursorShape.start = in.cx >> 8;
      CursorShape.end = in.cx & 0xFF;
      ScreenMemory.dirty = true;
      break;
    case 0x0F:
      // AH columns, AL mode, BH page 0.
      out.ax = (80 << 8) | (Monochrome() ? MonochromeVideoMode : ColourVideoMode);
      out.bx = in.bx & 0x00FF;
      break;
    default:
      break;
  }
  return out;
}

bool CursorVisible() {
  return (CursorShape.start & CursorHiddenBit) == 0;
}

}  // namespace platform
