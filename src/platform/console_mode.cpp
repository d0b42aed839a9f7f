// The console's mode and the terminal's code set.
#include "platform/console_mode.h"

namespace platform {

void SetConsoleMode(ConsoleMode mode) {
  ConsoleModeSetting.mode = mode;
}

ConsoleMode CurrentConsoleMode() {
  return ConsoleModeSetting.mode;
}

void SetTerminalUtf8(bool utf8) {
  ConsoleModeSetting.terminalUtf8 = utf8;
}

void ResetConsoleMode() {
  ConsoleModeSetting = ConsoleModeState{};
}

bool ShowsUtf8() {
  return ConsoleModeSetting.mode == ConsoleMode::LinuxText && ConsoleModeSetting.terminalUtf8;
}

bool LineFeedStartsLine() {
  return ConsoleModeSetting.mode == ConsoleMode::LinuxText;
}

}  // namespace platform
