// The frame the program's screens stand in (title, rules, status line), and the two messages
// every feature shows in it: the key prompt on the status line and "File Not Found".
#pragma once

#include <string_view>

namespace screen {

constexpr std::string_view ProgramTitle = "Wordwarden   Ver .90";
constexpr std::string_view PressKeyText = "  I am patiently waiting for you to press a key  ";
constexpr std::string_view StatusLine = "   Wordwarden: careful spelling for plain text   ";

// The title on row 1, rules on rows 2 and 24, the status line on row 25; the console window
// is the rows between the rules.
void DrawFrameScreen();
// The prompt over the status line until a key is read, then the status line again.
void PressKeyPrompt();
void ShowFileNotFound(std::string_view name);

}  // namespace screen
