// Walking a dictionary forward through the PC text reader's block instead of a line at a time:
// the same lines as ReadLine in a loop gives, at a fraction of the cost. The interactive scan
// and the lister's rounds both walk this way.
#pragma once

#include <string_view>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_files.h"

namespace lexicon {

// Repeats ReadLine into line until line is not below key in byte order (unsigned bytes, a
// string before its extensions), or AtEnd; at least one line is read. Lines are compared on
// their compared part.
void ReadLinesBelow(platform::TextFile& file, std::string_view key,
                    platform::BoundedString<ComparedLineBytes>& line);

// For keys in ascending order, the one forward walk that calling ReadLinesBelow for each key
// whose line so far is below it gives (from the reader's position, with no line so far): sets
// found[k] when the line the walk stops at for keys[k] equals it. Keys are compared whole, lines
// on their compared part.
void FindKeysInLines(platform::TextFile& file, const std::vector<std::string_view>& keys,
                     std::vector<bool>& found);

}  // namespace lexicon
