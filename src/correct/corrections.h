// The editing of one check: for each unknown occurrence, in the order of the check's list, the
// word it was changed to and whether it was marked as added to the dictionary, with the word the
// correction loop stands on and the name typed last at "Save as : ".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.h"
#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/personal_list.h"
#include "engine/lexicon/suggest.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/text_cells.h"

namespace correct {

constexpr std::size_t ReplacementCapacity = 60;  // characters, as typed
constexpr std::size_t SaveNameCapacity = 80;     // characters, as typed
constexpr std::size_t SaveNameBytes = 255;

struct CorrectionEntry {
  platform::BoundedString<ReplacementCapacity * platform::MaxCharacterBytes> Replacement;
  bool Changed = false;
  bool AddedToDictionary = false;
};
// Entry k (1-based) is the record of unknown occurrence k.
using CorrectionList = std::vector<CorrectionEntry>;

struct SaveState {
  platform::BoundedString<SaveNameBytes> SaveName;
  bool NameTooLong = false;  // the last name typed did not fit in SaveName
};

// Where the Linux text screen finds near misses, and the personal list the Add mark goes into
// when the document is saved. Left empty (as in the PC console) the screen offers none and the
// mark saves nothing.
struct WordSources {
  const lexicon::Lexicon* known = nullptr;
  lexicon::PersonalList* personal = nullptr;
  std::string personalPath;
};

// Kept while the check's edit menu runs, so that Edit, left and entered again, finds every
// record as it was left.
struct EditSession {
  explicit EditSession(const engine::Check& checked) : check(checked) {}
  const engine::Check& check;
  CorrectionList corrections;
  std::size_t currentWord = 1;  // into the unknown list and the records, 1-based
  SaveState save;
  WordSources sources;
  lexicon::SuggestionCache suggestions;
  std::vector<std::string> offered;  // the suggestions on screen, for the digit keys
};

// A record for each of the check's unknown occurrences, none changed or marked, as a check's
// edit menu starts.
void BeginEditing(EditSession& session);

// The bytes of unknown occurrence word (1-based) as the check's rule finds it.
std::string_view UnknownWordText(const engine::Check& check, std::size_t word);

}  // namespace correct
