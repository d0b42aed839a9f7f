// The picker as a whole: the key loop, the moves of the highlight, turning pages, walking into
// directories, and choosing a file or giving up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "picker/picker_state.h"

namespace picker {

constexpr std::string_view EveryEntryMask = "*.*";

// What one key did to the run: nothing that ends it, a file chosen, or the run given up.
enum class PickerStep { Continue, Chosen, Escaped };
// How a run ended; NotShown when the directory cannot be entered or memory is short.
enum class PickerOutcome { Chosen, Escaped, NotShown };
struct PickerResult {
  PickerOutcome outcome = PickerOutcome::NotShown;
  PickerText name;  // the chosen file's bare name when Chosen
  friend bool operator==(const PickerResult&, const PickerResult&) = default;
};

// Lists dir (changed in place to the directory shown last, ending with "/") and runs the picker.
PickerResult SelectFile(std::string& dir, std::string_view mask);
// Reads keys until one ends the run: Chosen or Escaped.
PickerResult RunPicker(PickerPage& page);
// A file is chosen, into out; a directory is entered, and browsing goes on.
PickerStep ChooseCurrent(PickerText& out);

void MoveUp(PickerPage& page);
void MoveDown(PickerPage& page);
void MoveLeft(PickerPage& page);
void MoveRight(PickerPage& page);
void NudgeUp(PickerPage& page);
void NudgeDown(PickerPage& page);
void NudgeLeft(PickerPage& page);
void NudgeRight(PickerPage& page);

}  // namespace picker
