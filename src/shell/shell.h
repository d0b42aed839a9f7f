// The application shell: start-up, the title screen, the main menu and its actions, and the end
// of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "markup/markup.h"
#include "picker/file_selection.h"
#include "screen/menu.h"

namespace shell {

constexpr std::int16_t TitlePausePolls = 25000;

enum MainMenuItem : std::uint8_t { ScanItem = 1, UserItem = 2, ShellItem = 3, QuitItem = 4 };

struct ShellState {
  screen::Menu MainMenu;
  std::uint8_t MainChoice = 0;
  // The chosen files, with the directory they were chosen in; empty when nothing was chosen.
  std::string DocumentPath;
  std::string DictionaryPath;
  // The picker's settings, set at start-up, and the directories of the last selection.
  picker::SelectionState Selection;
  // The markup mode of every check (--mode); nullopt: by the document's name.
  std::optional<markup::Mode> Mode;
};
inline ShellState Shell;
void ResetShell();

void BuildMenus();
void ShowTitle();
void ScanWithMaster();
void ScanWithUser();
void RunDosShell();
void ShowExitMessage();

// A document named when the program starts: checked at once against the master dictionary,
// or against the dictionary named; the main menu follows.
struct StartCheck {
  std::string document;
  std::string dictionary;            // empty: the master dictionary
  std::optional<markup::Mode> mode;  // of every check; nullopt: by the document's name
};

// Start-up in order, the main loop until Quit, the exit message; the exit code. With a
// document to start with, its check takes the title's place.
int RunWordwarden(const StartCheck& start = {});

}  // namespace shell
