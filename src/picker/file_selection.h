// The two entry points that ask for the document and for the dictionary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "picker/picker_state.h"

namespace picker {

constexpr std::string_view DocumentPrompt = "Select the document to scan";
constexpr std::string_view DictionaryPrompt = "Select the dictionary to scan with";
constexpr std::string_view DocumentMask = "*.*";
constexpr std::string_view DictionaryMask = "*.DAT";
constexpr int PromptRow = 22;
constexpr int SelectionColumns = 5, SelectionRows = 8;

// The caller's file selection. Settings: the picker's, set at start-up and kept from one run to
// the next. StartDir: where the user was before the picker ran, and is put back afterwards.
// PickerDir: the directory handed to the picker, and then the one the choice was made in.
struct SelectionState {
  PickerSettings Settings;
  std::string StartDir;
  std::string PickerDir;
  PickerText PickerMask;
};

// Each gives the chosen file with the directory it was chosen in, or nothing.
std::optional<std::string> SelectDocument(SelectionState& selection);
std::optional<std::string> SelectDictionary(SelectionState& selection);

}  // namespace picker
