// The document buffer and its word table: opening text files for input, loading the document,
// splitting it into words and sorting the occurrences by their upper-cased text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/document.h"
#include "platform/pc/dos_files.h"

namespace engine {

// Both report failure (missing, not a regular file, unreadable) as false and show nothing.
bool OpenTextFile(platform::TextFile& file, std::string_view name);
bool ResetTextFile(platform::TextFile& file);

enum class LoadResult { Loaded, CannotReopen, TooManyWords };

// Fills Document from Document.DocumentFile into Document.DocumentBuffer, which the caller took,
// and sorts the word table. Unless Loaded, the buffer, its length and the table are not to be used.
LoadResult LoadDocument();

// Entry i, 1-based: its first 80 bytes with a..z upper-cased.
WordText GetWordText(std::uint32_t i);
// Shell sort with halving gaps, entries 1..WordCount by word text.
void SortWordTable();

// The string order: bytewise as unsigned values, and a string before its extensions.
bool TextLess(std::string_view a, std::string_view b);

// The word rule's letters as a table: one load a byte instead of a chain of comparisons.
inline constexpr const std::array<bool, 256>& WordLetterTable = ByteWordRule.letters;

inline std::size_t WordTextOf(const std::uint8_t* word, std::size_t length, char* into) {
  return ComparedTextOf(word, length, into);
}

}  // namespace engine
