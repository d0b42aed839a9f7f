// The dictionary scan: the sorted words and the sorted dictionary lines walked side by side.
#include "engine/dictionary_scan.h"

#include <utility>

#include "engine/word_table.h"
#include "platform/posix/text_blocks.h"

namespace engine {
namespace {

Position& Unknown(std::uint32_t k) {
  return Check.UnknownList[k - 1];
}

}  // namespace

bool SeekDictionaryWord(WordText& line, const WordText& word) {
  if (TextLess(line, word)) platform::ReadLinesBelow(Check.DictionaryFile, word, line);
  return line == word.View();
}

void SortUnknownList() {
  const std::uint32_t count = Check.UnknownCount;
  for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::uint32_t i = gap + 1; i <= count; ++i) {
      for (std::uint32_t j = i - gap; j > 0; j -= gap) {
        if (Unknown(j) <= Unknown(j + gap)) break;
        std::swap(Unknown(j), Unknown(j + gap));
        if (j <= gap) break;
      }
    }
  }
}

// Words past the dictionary's last line are still looked up, and so listed: at the end every
// read yields an empty line, which matches nothing.
ScanResult ScanDictionary() {
  Check.DictionaryLine.Clear();
  Check.UnknownCount = 0;
  ScanResult result = ScanResult::Complete;
  for (std::uint32_t i = 1; i <= Document.WordCount; ++i) {
    if (SeekDictionaryWord(Check.DictionaryLine, GetWordText(i))) continue;
    if (Check.UnknownCount == UnknownCapacity) {
      result = ScanResult::TooManyUnknown;
      break;
    }
    Unknown(++Check.UnknownCount) = Document.WordTable[i - 1].start;
  }
  SortUnknownList();
  return result;
}

}  // namespace engine
