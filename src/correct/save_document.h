// Saving the corrected document: the name asked at "Save as : ", the document's bytes written
// with every changed unknown word replaced, and the part of the file the load left out after
// them. A save that cannot complete says why and changes nothing on disk.
#pragma once

#include <string_view>

#include "correct/corrections.h"

namespace correct {

constexpr int SaveRow = 12;  // window row; screen row 14
constexpr std::string_view SavePrompt = "Save as : ";

// False when the user left the prompt with Escape: the name is as it was.
bool AskSaveName(SaveState& save);
// The session's check with its changed words; an empty name writes to standard output.
void WriteCorrectedDocument(EditSession& session);

}  // namespace correct
