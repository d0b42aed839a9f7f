// One check as a value: the document's bytes and its word table, the dictionary it is checked
// against and the unknown occurrences found, under the limits it was made with. Tables are
// 1-based in the system's vocabulary: entry k of a table is element [k - 1] of its vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_files.h"

namespace engine {

// How much of a document one check holds.
struct CheckLimits {
  std::size_t documentBytes = 64000;
  std::size_t words = 8000;
  std::size_t unknown = 100;
};
// The interactive screen's limits, which its notices name.
inline constexpr CheckLimits ScreenLimits{};
constexpr std::size_t DocumentCapacity = ScreenLimits.documentBytes;
constexpr std::size_t WordTableCapacity = ScreenLimits.words;
constexpr std::size_t UnknownCapacity = ScreenLimits.unknown;

// A 0-based offset into the document's bytes, compared as an unsigned number everywhere. Its
// width bounds documentBytes.
using Position = std::uint16_t;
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
  const CheckLimits Limits;
  // Limits.documentBytes while a document is held; DocumentLength of them loaded.
  std::vector<std::uint8_t> DocumentBuffer;
  std::uint32_t DocumentLength = 0;
  // The file held no byte when it was loaded: the one Ctrl-Z loaded is not the file's.
  bool DocumentFileEmpty = false;
  // Kept open after the load: a save copies what the load left out, from this very file.
  platform::TextFile DocumentFile;
  std::vector<WordEntry> WordTable;  // at most Limits.words
  platform::TextFile DictionaryFile;
  WordText DictionaryLine;            // the dictionary line the scan stands on
  std::vector<Position> UnknownList;  // at most Limits.unknown
};

// The bytes loaded.
std::string_view LoadedText(const Check& check);

// Closes both files and gives back the document's bytes; what was found stays.
void ReleaseDocument(Check& check);

}  // namespace engine
