// The one-pass merge of a check's sorted word table with its sorted dictionary file, collecting
// the occurrences the dictionary lacks. Shared by the check driver and the batch lister.
#pragma once

#include <string>
#include <vector>

#include "engine/document.h"
#include "platform/pc/dos_files.h"

namespace lexicon {

// Reads the dictionary forward until a line is not below the word, or the file ends; true when
// that line is the word.
bool SeekDictionaryWord(platform::TextFile& dictionary, engine::WordText& line,
                        const engine::WordText& word);

// The unknown list ascending, by the same Shell sort as the word table.
void SortUnknownList(engine::Check& check);

enum class ScanResult { Complete, TooManyUnknown };

// Looks up every word of the sorted table in the check's dictionary, from an empty line, and
// leaves the first Limits.unknown unknown occurrences (in word-text order) in UnknownList,
// sorted into document order. TooManyUnknown: one more was found and the scan stopped there;
// the caller tells the user. The words of also (compared texts, ascending and distinct, as a
// personal list's sorted texts) are known too, met in the same forward pass.
ScanResult ScanDictionary(engine::Check& check, const std::vector<std::string>& also = {});

}  // namespace lexicon
