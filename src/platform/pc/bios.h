// Stand-ins for the PC BIOS services the screen layer asks: the equipment list, the video
// services (mode, adapter probes, cursor shape). A terminal without colours counts as a
// monochrome display and adapter; any other as a VGA in colour text mode, which needs no
// retrace timing.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint8_t MonochromeVideoMode = 7;
constexpr std::uint8_t ColourVideoMode = 3;
constexpr std::uint16_t EquipmentDisplayBits = 0x30;  // bits 4-5: initial video mode
constexpr std::uint8_t CursorHiddenBit = 0x20;        // in the cursor shape's start line

// Interrupt 11h.
std::uint16_t BiosEquipmentList();

// Interrupt 10h: the registers a call passes and gets back.
struct VideoRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint8_t al() const { return ax & 0xFF; }
};
// Functions 01h (cursor shape: CH start line, CL end line) and 0Fh (video mode in AL).
VideoRegisters BiosVideo(VideoRegisters in);

struct CursorShapeState {
  std::uint8_t start = 6, end = 7;
};
inline CursorShapeState CursorShape;
bool CursorVisible();

}  // namespace platform
