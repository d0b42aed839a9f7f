// The document's bytes and their word table: opening text files for input, loading the
// document, splitting it into words by the check's rule and sorting the occurrences by their
// compared text.
#pragma once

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

// Reads the check's document file from its start into its buffer, at most Limits.documentBytes
// (and, with Limits.ctrlZEndsText, up to a Ctrl-Z after the first byte), keeps what its Markup
// mode checks of them, and fills and sorts the word table. Unless Loaded, the bytes and the table
// are not to be used.
LoadResult LoadDocument(Check& check);

// Where the word found at position ends: as the rule finds it, within its checked range.
std::size_t FoundWordEnd(const Check& check, std::size_t position);

// Entry i, 1-based: its compared text.
WordText GetWordText(const Check& check, std::uint32_t i);
// Shell sort with halving gaps of the whole table, by compared text. A table of more than 65536
// entries, which only a check without a word limit holds, keeps equal texts in document order
// instead: such a check lists every unknown occurrence, so their order cannot show.
void SortWordTable(Check& check);

// The string order: bytewise as unsigned values, and a string before its extensions.
bool TextLess(std::string_view a, std::string_view b);

}  // namespace engine
