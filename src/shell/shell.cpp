// The application shell.
#include "shell/shell.h"

#include <string>

#include "check/check_driver.h"
#include "picker/file_selection.h"
#include "picker/picker_screen.h"
#include "platform/console.h"
#include "platform/dos_process.h"
#include "screen/direct_video.h"
#include "screen/key_input.h"
#include "screen/mouse_input.h"
#include "screen/screen_text.h"

namespace shell {
namespace {

using screen::AccentAttr;
using screen::NormalAttr;

void SetWholeScreenWindow() {
  platform::ConsoleSetWindow(1, 1, 80, 25);
}

std::string Joined(std::string_view a, std::string_view b) {
  std::string text(a);
  text += b;
  return text;
}

}  // namespace

void ResetShell() {
  Shell = ShellState{};
}

void BuildMenus() {
  Menu& main = Shell.MainMenu;
  MenuSetOptions(main, false, true);
  MenuAddItem(MenuColumn, 10, NormalAttr, "Scan  -  Scan with the master dictionary", main);
  MenuAddItem(MenuColumn, 12, NormalAttr, "User  -  Scan with a user dictionary", main);
  MenuAddItem(MenuColumn, 14, NormalAttr, "O/S   -  Execute DOS shell", main);
  MenuAddItem(MenuColumn, 16, NormalAttr, Joined("Quit  -  Exit ", ProgramTitle), main);

  Menu& edit = Shell.EditMenu;
  MenuSetOptions(edit, false, true);
  MenuAddItem(MenuColumn, 10, NormalAttr, "Edit  -  Change misspelled words", edit);
  MenuAddItem(MenuColumn, 12, NormalAttr, "Show  -  Display the document on screen", edit);
  MenuAddItem(MenuColumn, 16, NormalAttr, "Quit  -  Exit to the main menu", edit);
}

void ShowTitle() {
  platform::ConsoleClear();
  screen::WriteCentered(8, AccentAttr, ProgramTitle);
  screen::WriteCentered(11, NormalAttr, "An Interactive Dictionary from");
  screen::WriteCentered(12, NormalAttr, "The Wordwarden Workshop");
  screen::WriteCentered(15, NormalAttr, "Checks your words against a dictionary of any size");
  screen::WriteCentered(16, NormalAttr, "Written by the Wordwarden team");
  screen::WaitOrKey(TitlePausePolls);
}

void DrawFrameScreen() {
  platform::ConsoleClear();
  screen::WriteCentered(1, AccentAttr, ProgramTitle);
  screen::DrawRule(1, 2, NormalAttr, 80, screen::RuleChar);
  screen::DrawRule(1, 24, NormalAttr, 80, screen::RuleChar);
  screen::WriteCentered(25, NormalAttr, StatusLine);
  platform::ConsoleSetWindow(1, 3, 80, 23);
}

void PressKeyPrompt() {
  screen::WriteCentered(25, AccentAttr, PressKeyText);
  std::uint8_t ignored;
  screen::GetKey(ignored);
  screen::WriteCentered(25, NormalAttr, StatusLine);
}

void ShowFileNotFound(std::string_view name) {
  platform::ConsoleClear();
  std::string text = Joined("File Not Found - ", name);
  // A text too long to centre starts at the left edge and runs on into the rows below.
  if (text.size() <= 78)
    screen::WriteCentered(10, AccentAttr, text);
  else
    screen::WriteAt(1, 10, AccentAttr, text);
  PressKeyPrompt();
}

void ScanWithMaster() {
  platform::ConsoleClear();
  picker::SelectDocument();
  Shell.DictionaryPath = MasterDictionaryName;
}

void ScanWithUser() {
  platform::ConsoleClear();
  picker::SelectDocument();
  if (!Shell.DocumentPath.empty()) picker::SelectDictionary();
}

void RunDosShell() {
  SetWholeScreenWindow();
  platform::ConsoleClear();
  platform::ConsoleHighIntensity();
  platform::ConsoleWriteLine(Joined("Type EXIT at the prompt to return to ", ProgramTitle));
  screen::CursorOn();
  platform::RunProgram(platform::CommandInterpreterPath(), "");
  screen::CursorOff();
  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  DrawFrameScreen();
}

void ShowExitMessage() {
  SetWholeScreenWindow();
  platform::ConsoleClear();
  platform::ConsoleHighIntensity();
  platform::ConsoleWriteLine(Joined("Now exiting ", ProgramTitle));
  platform::ConsoleWriteLine();
  platform::ConsoleLowIntensity();
}

int RunWordwarden() {
  platform::ConsoleStart();
  screen::InitDirectVideo();
  screen::InitMouse();
  picker::SetPickerDefaults();
  BuildMenus();
  screen::CursorOff();
  ShowTitle();
  DrawFrameScreen();
  do {
    Shell.MainChoice = MenuRun(Shell.MainMenu);
    if (Shell.MainChoice == ScanItem) {
      ScanWithMaster();
      check::CheckDocument();
    } else if (Shell.MainChoice == UserItem) {
      ScanWithUser();
      check::CheckDocument();
    } else if (Shell.MainChoice == ShellItem) {
      RunDosShell();
    }
  } while (Shell.MainChoice != QuitItem);
  ShowExitMessage();
  screen::CursorOn();
  return 0;
}

}  // namespace shell
