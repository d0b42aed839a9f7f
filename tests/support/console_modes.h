// The console modes a test can run in: the PC console, Linux text on a terminal whose code set
// is not UTF-8, and Linux text showing UTF-8 (with the locale's character widths).
#pragma once

#include <clocale>

#include "platform/pc/console_mode.h"

namespace testing_support {

enum class Shown { PcConsole, LinuxText, LinuxUtf8 };

inline void UseConsole(Shown shown) {
  platform::SetConsoleMode(shown == Shown::PcConsole ? platform::ConsoleMode::PcConsole
                                                     : platform::ConsoleMode::LinuxText);
  platform::SetTerminalUtf8(shown == Shown::LinuxUtf8);
  // Character widths come from the locale, as on the user's terminal.
  if (shown == Shown::LinuxUtf8) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace testing_support
