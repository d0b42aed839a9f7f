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
std::string ChosenPath(const SelectionState& selection, std::string_view name) {
  std::string start = selection.StartDir;
  if (start.empty() || start.back() != '/') start.push_back('/');
  std::string_view dir = selection.PickerDir;
  if (dir.starts_with(start)) dir.remove_prefix(start.size());
  return std::string(dir) + std::string(name);
}

// The directory goes with the name: a file of the same name where the user started is not the
// file chosen.
std::optional<std::string> RunSelection(SelectionState& selection, std::string_view prompt,
                                        std::string_view mask) {
  platform::ConsoleClear();
  int column = (platform::ScreenColumns - static_cast<int>(prompt.size())) / 2;
  screen::WriteAt(column, PromptRow, screen::AccentAttr, prompt);
  selection.StartDir = platform::GetCurrentDir();
  selection.PickerDir = selection.StartDir;
  selection.PickerMask = mask;
  PickerSettings& settings = selection.Settings;
  settings.PickerColumns = SelectionColumns;
  settings.PickerRows = SelectionRows;
  settings.PickerEscapeAllowed = true;
  PickerResult chosen = SelectFile(settings, selection.PickerDir, selection.PickerMask);
  std::optional<std::string> path;
  if (chosen.outcome == PickerOutcome::Chosen) path = ChosenPath(selection, chosen.name.View());
  if (!platform::ChangeDir(selection.StartDir))
    platform::RuntimeError(platform::DosPathNotFound, "ChangeDir " + selection.StartDir);
  return path;
}

}  // namespace

std::optional<std::string> SelectDocument(SelectionState& selection) {
  return RunSelection(selection, DocumentPrompt, DocumentMask);
}

std::optional<std::string> SelectDictionary(SelectionState& selection) {
  return RunSelection(selection, DictionaryPrompt, DictionaryMask);
}

}  // namespace picker
