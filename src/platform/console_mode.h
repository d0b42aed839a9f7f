// The console's mode, chosen at start: Linux text (the user's terminal: its locale's code set,
// LF starting a new line) or the PC console (code page 437 bytes, LF one row down only).
#pragma once

namespace platform {

enum class ConsoleMode { LinuxText, PcConsole };

struct ConsoleModeState {
  ConsoleMode mode = ConsoleMode::LinuxText;
  bool terminalUtf8 = false;  // the terminal's code set is UTF-8, as its locale says
};
inline ConsoleModeState ConsoleModeSetting;

void SetConsoleMode(ConsoleMode mode);
ConsoleMode CurrentConsoleMode();
// Told by the terminal backend at start, from the locale.
void SetTerminalUtf8(bool utf8);
void ResetConsoleMode();

// Outside text (documents, names, what is typed) shows and is typed as UTF-8 characters.
bool ShowsUtf8();
// LF alone goes to column 1 of the next row, as a Linux terminal's output processing does.
bool LineFeedStartsLine();

}  // namespace platform
