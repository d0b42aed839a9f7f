// The one vocabulary of keys: the control bytes the console gives and takes, the PC scan codes
// of the extended keys (read as a zero byte, then the scan code), and how the merged keyboard
// and mouse stream carries an extended key in one byte.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint8_t Bel = 7, Bs = 8, Lf = 10, Cr = 13, Esc = 27, Del = 127;
constexpr std::uint8_t KeyEnter = Cr, KeyEscape = Esc, KeyBackspace = Bs;

constexpr std::uint8_t ScanCtrlTwo = 3, ScanShiftTab = 15;
constexpr std::uint8_t ScanF1 = 59, ScanF11 = 133, ScanF12 = 134;
constexpr std::uint8_t ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75;
constexpr std::uint8_t ScanRight = 77, ScanEnd = 79, ScanDown = 80, ScanPgDn = 81;
constexpr std::uint8_t ScanIns = 82, ScanDel = 83;

// In the merged stream an extended key is its scan code plus this base; scan codes above 127
// do not fit and are dropped there.
constexpr std::uint8_t ExtendedKeyBase = 128;
constexpr std::uint8_t MergedKey(std::uint8_t scan) {
  return static_cast<std::uint8_t>(scan + ExtendedKeyBase);
}

}  // namespace platform
