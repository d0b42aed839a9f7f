// The one-pass merge of the sorted word table with the sorted dictionary file, collecting the
// occurrences the dictionary lacks. Shared by the check driver and the batch lister.
#pragma once

#include "engine/document.h"

namespace engine {

// Reads DictionaryFile forward until a line is not below the word, or the file ends; true when
// that line is the word.
bool SeekDictionaryWord(WordText& line, const WordText& word);

// UnknownList entries 1..UnknownCount ascending, by the same Shell sort as the word table.
void SortUnknownList();

enum class ScanResult { Complete, TooManyUnknown };

// Looks up every word of the sorted table in Check.DictionaryFile, from an empty line, and leaves
// the first UnknownCapacity unknown occurrences (in word-text order) in UnknownList, sorted into
// document order. TooManyUnknown: one more was found and the scan stopped there; the caller
// tells the user.
ScanResult ScanDictionary();

}  // namespace engine
