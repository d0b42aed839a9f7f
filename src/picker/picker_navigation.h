// The picker as a whole: the key loop, the moves of the highlight, turning pages, walking into
// directories, and choosing a file or giving up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "picker/picker_state.h"

namespace picker {

// The result of a run the user ended without a choice: one Escape character.
constexpr std::string_view EscapeResult = "\x1b";
constexpr std::string_view EveryEntryMask = "*.*";

// What ChooseCurrent leaves as the last key so that browsing goes on.
constexpr std::uint8_t GoOnKey = 32;

// Lists dir (changed in place to the directory shown last, ending with "/") and returns the
// chosen file's bare name, EscapeResult, or empty when the directory cannot be entered or
// memory is short.
PickerText SelectFile(std::string& dir, std::string_view mask);
void RunPicker(PickerText& result, PickerPage& page);
void ChooseCurrent(PickerText& out);

void MoveUp(PickerPage& page);
void MoveDown(PickerPage& page);
void MoveLeft(PickerPage& page);
void MoveRight(PickerPage& page);
void NudgeUp(PickerPage& page);
void NudgeDown(PickerPage& page);
void NudgeLeft(PickerPage& page);
void NudgeRight(PickerPage& page);

}  // namespace picker
