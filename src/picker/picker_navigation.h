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

// Lists dir (changed in place to the directory shown last, ending with "/") and runs the picker
// in a context of its own, with the settings brought into a layout that fits.
PickerResult SelectFile(PickerSettings& settings, std::string& dir, std::string_view mask);
// The same in the caller's context, which holds the run's page and search while it lasts.
PickerResult SelectFile(PickerContext& context, std::string& dir, std::string_view mask);
// Reads keys until one ends the run: Chosen or Escaped.
PickerResult RunPicker(PickerContext& context);
// A file is chosen, into out; a directory is entered, and browsing goes on.
PickerStep ChooseCurrent(PickerContext& context, PickerText& out);

void MoveUp(PickerContext& context);
void MoveDown(PickerContext& context);
void MoveLeft(PickerContext& context);
void MoveRight(PickerContext& context);
void NudgeUp(PickerContext& context);
void NudgeDown(PickerContext& context);
void NudgeLeft(PickerContext& context);
void NudgeRight(PickerContext& context);

}  // namespace picker
