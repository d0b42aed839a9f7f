// One check as a value: the document's bytes and its word table, the dictionary it is checked
// against and the unknown occurrences found, under the limits it was made with. The screens
// number table entries from 1 (word 1 is the first on screen): entry k of a table is element
// [k - 1] of its vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "markup/markup.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_files.h"

namespace engine {

// A 0-based offset into the document's bytes, compared as an unsigned number everywhere. Its
// width bounds documentBytes.
using Position = std::uint32_t;

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
// The most bytes a check can hold: every position and the length fit a Position.
constexpr std::size_t MaxDocumentBytes = std::numeric_limits<Position>::max();

// How much of a document one check holds.
struct CheckLimits {
  std::size_t documentBytes = 64000;
  std::size_t words = 8000;
  std::size_t unknown = 100;
  // A Ctrl-Z after the first byte ends the text, as DOS text files end.
  bool ctrlZEndsText = true;
};
// The PC console screen's limits, which its notices name.
inline constexpr CheckLimits ScreenLimits{};
constexpr std::size_t DocumentCapacity = ScreenLimits.documentBytes;
constexpr std::size_t WordTableCapacity = ScreenLimits.words;
constexpr std::size_t UnknownCapacity = ScreenLimits.unknown;
// The whole file, every word and every unknown occurrence: memory follows the document.
inline constexpr CheckLimits WholeDocumentLimits{MaxDocumentBytes, NoLimit, NoLimit, false};
using WordText = platform::BoundedString<WordTextCapacity>;

struct WordEntry {
  Position start = 0;
  std::uint8_t length = 0;
};

struct Check {
  explicit Check(const WordRule& rule = ByteWordRule, const CheckLimits& limits = ScreenLimits);
  ~Check();
  Check(const Check&) = delete;
  Check& operator=(const Check&) = delete;

  const WordRule& Rule;
  CheckLimits Limits;  // changed only by UseLimits
  // At least DocumentLength bytes while a document is held: Limits.documentBytes for a check
  // that cuts, the file's size for one that holds the whole file.
  std::vector<std::uint8_t> DocumentBuffer;
  std::uint32_t DocumentLength = 0;
  // The file held no byte when it was loaded: the one Ctrl-Z loaded is not the file's.
  bool DocumentFileEmpty = false;
  // The load took every byte up to the file's end: a save has no tail to copy.
  bool DocumentLoadedWhole = false;
  // Kept open after the load: a save copies what the load left out, from this very file.
  platform::TextFile DocumentFile;
  // The filter a load applies, and the ranges it left to check: words are found, shown bright
  // and corrected only inside them, and what lies outside is saved as it was.
  markup::Mode Markup = markup::Mode::None;
  CheckedRanges Checked;
  std::vector<WordEntry> WordTable;  // at most Limits.words
  platform::TextFile DictionaryFile;
  WordText DictionaryLine;            // the dictionary line the scan stands on
  std::vector<Position> UnknownList;  // at most Limits.unknown
};

// The limits of the check's next load, given while it holds no document.
void UseLimits(Check& check, const CheckLimits& limits);

// The bytes loaded.
std::string_view LoadedText(const Check& check);

// Closes both files and gives back the document's bytes; what was found stays.
void ReleaseDocument(Check& check);

}  // namespace engine
