// Document and dictionary selection: the prompt, the picker on the current directory, the path
// of the choice, and the way back to the directory the user started in.
#include "picker/file_selection.h"

#include "picker/picker_navigation.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_directory.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/screen_memory.h"
#include "screen/screen_text.h"

namespace picker {
namespace {

// The path as the user chose it, seen from where the picker started: the bare name there, the
// way down below it, the full path elsewhere.
std::string ChosenPath(std::string_view name) {
  std::string start = Selection.StartDir;
  if (start.empty() || start.back() != '/') start.push_back('/');
  std::string_view dir = Selection.PickerDir;
  if (dir.starts_with(start)) dir.remove_prefix(start.size());
  return std::string(dir) + std::string(name);
}

// The directory goes with the name: a file of the same name where the user started is not the
// file chosen.
std::optional<std::string> RunSelection(std::string_view prompt, std::string_view mask) {
  platform::ConsoleClear();
  int column = (platform::ScreenColumns - static_cast<int>(prompt.size())) / 2;
  screen::WriteAt(column, PromptRow, screen::AccentAttr, prompt);
  Selection.StartDir = platform::GetCurrentDir();
  Selection.PickerDir = Selection.StartDir;
  Selection.PickerMask = mask;
  Settings.PickerColumns = SelectionColumns;
  Settings.PickerRows = SelectionRows;
  Settings.PickerEscapeAllowed = true;
  PickerResult chosen = SelectFile(Selection.PickerDir, Selection.PickerMask);
  std::optional<std::string> path;
  if (chosen.outcome == PickerOutcome::Chosen) path = ChosenPath(chosen.name.View());
  if (!platform::ChangeDir(Selection.StartDir))
    platform::RuntimeError(platform::DosPathNotFound, "ChangeDir " + Selection.StartDir);
  return path;
}

}  // namespace

void ResetSelection() {
  Selection = SelectionState{};
}

std::optional<std::string> SelectDocument() {
  return RunSelection(DocumentPrompt, DocumentMask);
}

std::optional<std::string> SelectDictionary() {
  return RunSelection(DictionaryPrompt, DictionaryMask);
}

}  // namespace picker
