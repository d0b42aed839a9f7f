// The application shell: start-up, the title and frame screens, the main menu and its actions,
// the shared message routines and the end of the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/menu.h"

namespace shell {

constexpr std::string_view ProgramTitle = "Wordwarden   Ver .90";
constexpr std::string_view PressKeyText = "  I am patiently waiting for you to press a key  ";
constexpr std::string_view StatusLine = "   Wordwarden: careful spelling for plain text   ";
constexpr std::string_view MasterDictionaryName = "DICT.DAT";
constexpr std::int16_t TitlePausePolls = 25000;
constexpr int MenuColumn = 20;

enum MainMenuItem : std::uint8_t { ScanItem = 1, UserItem = 2, ShellItem = 3, QuitItem = 4 };
enum EditMenuItem : std::uint8_t { EditItem = 1, ShowItem = 2, EditQuitItem = 3 };

struct ShellState {
  Menu MainMenu;
  Menu EditMenu;
  std::uint8_t MainChoice = 0;
  // The chosen files, with the directory they were chosen in; empty when nothing was chosen.
  std::string DocumentPath;
  std::string DictionaryPath;
};
inline ShellState Shell;
void ResetShell();

void BuildMenus();
void ShowTitle();
void DrawFrameScreen();
void PressKeyPrompt();
void ShowFileNotFound(std::string_view name);
void ScanWithMaster();
void ScanWithUser();
void RunDosShell();
void ShowExitMessage();

// Start-up in order, the main loop until Quit, the exit message; the exit code.
int RunWordwarden();

}  // namespace shell
