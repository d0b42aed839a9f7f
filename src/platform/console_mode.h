// How the console shows text, chosen once at start: as a Linux terminal does (the default) or
// exactly as the PC console does.
#pragma once

namespace platform {

enum class ConsoleMode { LinuxText, PcConsole };

// The environment variable that chooses the mode, and its value for the PC console.
inline constexpr char ConsoleModeVariable[] = "WORDWARDEN_CONSOLE";
inline constexpr char PcConsoleValue[] = "pc";

void SetConsoleMode(ConsoleMode mode);
ConsoleMode CurrentConsoleMode();

// PcConsole when WORDWARDEN_CONSOLE is "pc"; LinuxText otherwise.
ConsoleMode ConsoleModeFromEnvironment();

}  // namespace platform
