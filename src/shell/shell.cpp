// The application shell.
#include "shell/shell.h"

#include <string>
#include <string_view>

#include "check/check_driver.h"
#include "engine/lexicon/master_dictionary.h"
#include "picker/file_selection.h"
#include "picker/picker_screen.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_process.h"
#include "screen/direct_video.h"
#include "screen/frame_screen.h"
#include "screen/key_input.h"
#include "screen/mouse_input.h"
#include "screen/screen_text.h"

namespace shell {
namespace {

using screen::AccentAttr;
using screen::MenuColumn;
using screen::NormalAttr;
using screen::ProgramTitle;

// DrawFrameScreen confines the console to rows 3 to 23, so anything that needs the full screen
// must widen the window first.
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
  // The menus go too, so BuildMenus has to run again before the next MenuRun.
  Shell = ShellState{};
}

void BuildMenus() {
  using screen::MenuAddItem;
  screen::Menu& main = Shell.MainMenu;
  // Setting the options empties the menu, so building it twice does not double the items. The
  // order of the calls below fixes the item numbers that RunWordwarden compares, and each first
  // letter becomes the hot key: S, U, O and Q.
  screen::MenuSetOptions(main, {.hotKeyNeedsEnter = false, .wrapAround = true});
  MenuAddItem(MenuColumn, 10, NormalAttr, "Scan  -  Scan with the master dictionary", main);
  MenuAddItem(MenuColumn, 12, NormalAttr, "User  -  Scan with a user dictionary", main);
  MenuAddItem(MenuColumn, 14, NormalAttr, "O/S   -  Execute DOS shell", main);
  MenuAddItem(MenuColumn, 16, NormalAttr, Joined("Quit  -  Exit ", ProgramTitle), main);
  check::BuildEditMenu();
}

void ShowTitle() {
  platform::ConsoleClear();
  screen::WriteCentered(8, AccentAttr, ProgramTitle);
  screen::WriteCentered(11, NormalAttr, "An Interactive Dictionary from");
  screen::WriteCentered(12, NormalAttr, "The Wordwarden Workshop");
  screen::WriteCentered(15, NormalAttr, "Checks your words against a dictionary of any size");
  screen::WriteCentered(16, NormalAttr, "Written by the Wordwarden team");
  // A key pressed during the pause ends it and is consumed, so it does not reach the main menu.
  screen::WaitOrKey(TitlePausePolls);
}

void ScanWithMaster() {
  platform::ConsoleClear();
  // A selection that yields nothing becomes an empty path, which RunWordwarden still hands to
  // CheckDocument.
  Shell.DocumentPath = picker::SelectDocument(Shell.Selection).value_or("");
  Shell.DictionaryPath = lexicon::MasterDictionaryName;
}

void ScanWithUser() {
  platform::ConsoleClear();
  // The dictionary is asked for only once a document is chosen; otherwise DictionaryPath keeps its
  // earlier value.
  Shell.DocumentPath = picker::SelectDocument(Shell.Selection).value_or("");
  if (!Shell.DocumentPath.empty())
    Shell.DictionaryPath = picker::SelectDictionary(Shell.Selection).value_or("");
}

void RunDosShell() {
  SetWholeScreenWindow();
  platform::ConsoleClear();
  platform::ConsoleHighIntensity();
  platform::ConsoleWriteLine(Joined("Type EXIT at the prompt to return to ", ProgramTitle));
  // The cursor is hidden while the program runs its own screens, so it is shown just for the shell
  // and hidden again afterwards.
  screen::CursorOn();
  platform::RunProgram(platform::CommandInterpreterPath(), "");
  screen::CursorOff();
  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  // The shell's output has replaced the frame, and the window still covers the whole screen; this
  // call restores both.
  screen::DrawFrameScreen();
}

void ShowExitMessage() {
  SetWholeScreenWindow();
  platform::ConsoleClear();
  platform::ConsoleHighIntensity();
  platform::ConsoleWriteLine(Joined("Now exiting ", ProgramTitle));
  platform::ConsoleWriteLine();
  platform::ConsoleLowIntensity();
}

// As Scan or User would run it with the files already chosen; the main menu then opens on
// that item, as after any check.
void CheckAtStart(const StartCheck& start) {
  bool user = !start.dictionary.empty();
  // MenuRun starts from the menu's own Choice, so that field is set as well as MainChoice.
  Shell.MainChoice = Shell.MainMenu.Choice = user ? UserItem : ScanItem;
  Shell.DocumentPath = start.document;
  Shell.DictionaryPath = user ? start.dictionary : std::string(lexicon::MasterDictionaryName);
  platform::ConsoleClear();
  check::CheckDocument(Shell.DocumentPath, Shell.DictionaryPath, Shell.Mode);
}

int RunWordwarden(const StartCheck& start) {
  Shell.Mode = start.mode;
  platform::ConsoleStart();
  screen::InitDirectVideo();
  screen::InitMouse();
  picker::SetPickerDefaults(Shell.Selection.Settings);
  // The menus must be built before CheckAtStart, because building resets the choice to item 1 and
  // would undo the one made there.
  BuildMenus();
  screen::CursorOff();
  // The title and its pause are skipped when a document was named, so its check starts without
  // delay.
  if (start.document.empty()) ShowTitle();
  screen::DrawFrameScreen();
  if (!start.document.empty()) CheckAtStart(start);
  // The menu runs at least once, even after a check at start, and Quit is the only way out of the
  // loop.
  do {
    Shell.MainChoice = screen::MenuRun(Shell.MainMenu);
    if (Shell.MainChoice == ScanItem) {
      ScanWithMaster();
      check::CheckDocument(Shell.DocumentPath, Shell.DictionaryPath, Shell.Mode);
    } else if (Shell.MainChoice == UserItem) {
      ScanWithUser();
      check::CheckDocument(Shell.DocumentPath, Shell.DictionaryPath, Shell.Mode);
    } else if (Shell.MainChoice == ShellItem) {
      RunDosShell();
    }
  } while (Shell.MainChoice != QuitItem);
  ShowExitMessage();
  // The cursor was hidden at the start and has to be visible again for whatever uses the terminal
  // next.
  screen::CursorOn();
  return 0;
}

}  // namespace shell
