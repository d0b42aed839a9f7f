// Saving the corrected document: the name asked at "Save as : ", the document's bytes written
// with every changed unknown word replaced, and the part of the file the load left out after
// them. A save that cannot complete says why and changes nothing on disk.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pc/bounded_string.h"

namespace correct {

constexpr std::size_t SaveNameCapacity = 80;  // characters, as typed
constexpr std::size_t SaveNameBytes = 255;
constexpr int SaveRow = 12;  // window row; screen row 14
constexpr std::string_view SavePrompt = "Save as : ";

struct SaveState {
  platform::BoundedString<SaveNameBytes> SaveName;
  bool nameTooLong = false;  // the last name typed did not fit in SaveName
};
inline SaveState Save;
void ResetSave();

// False when the user left the prompt with Escape: SaveName is as it was.
bool AskSaveName();
// An empty name writes to standard output.
void WriteCorrectedDocument();

}  // namespace correct
