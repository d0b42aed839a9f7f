// The correction records of one check: for each unknown word, in the order of the unknown-word
// list, the word it was changed to and whether it was marked as added to the dictionary.
#pragma once

#include <array>
#include <cstddef>

#include "engine/document.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/text_cells.h"

namespace correct {

constexpr std::size_t ReplacementCapacity = 60;  // characters, as typed

struct CorrectionEntry {
  platform::BoundedString<ReplacementCapacity * platform::MaxCharacterBytes> Replacement;
  bool Changed = false;
  bool AddedToDictionary = false;
};
inline std::array<CorrectionEntry, engine::UnknownCapacity> CorrectionList{};

// Every record empty, as before the first check.
void ResetCorrections();
// The marks off, as a new check's edit menu starts; the replacement texts stay.
void ClearCorrectionMarks();

}  // namespace correct
