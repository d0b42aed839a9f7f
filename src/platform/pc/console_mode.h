// How the console shows text, chosen once at start: as a Linux terminal does (the default) or
// exactly as the PC console does. In Linux text mode LF starts a new line, and on a terminal
// whose code set is UTF-8 outside text shows and is typed as UTF-8 characters.
#pragma once

namespace platform {

enum class ConsoleMode { LinuxText, PcConsole };

// The environment variable that chooses the mode, and its value for the PC console.
inline constexpr char ConsoleModeVariable[] = "WORDWARDEN_CONSOLE";
inline constexpr char PcConsoleValue[] = "pc";

void SetConsoleMode(ConsoleMode mode);

// PcConsole when WORDWARDEN_CONSOLE is "pc"; LinuxText otherwise.
ConsoleMode ConsoleModeFromEnvironment();

// Told by the terminal backend at start, from the locale.
void SetTerminalUtf8(bool utf8);
// Linux text on a terminal of unknown code set, as a fresh program starts.
void ResetConsoleMode();

// Outside text (documents, names, what is typed) shows and is typed as UTF-8 characters.
bool ShowsUtf8();
// LF alone goes to column 1 of the next row, as a Linux terminal's output processing does.
bool LineFeedStartsLine();
// Escape leaves a line prompt as it leaves the picker; the PC console's line input has none.
bool LineInputTakesEscape();

// What Linux text adds to the PC's screens; the PC console keeps them as they were.
// A check holds the whole document: no cut at a size, a number of words or of unknown words.
bool ChecksWholeDocument();
// The correction screen says which unknown word of how many it shows.
bool ShowsCorrectionProgress();
// The correction screen offers near misses, and the Add mark reaches the personal list.
bool OffersSuggestions();
// The context shows a last row that has no line end.
bool ShowsUnendedLastRow();
// A directory's entries come in the order of their names.
bool ListsNamesInOrder();
// NO_COLOR asks for the look of a terminal without colours.
bool HonoursNoColour();

}  // namespace platform
