// The dictionary scan: the sorted words and the sorted dictionary lines walked side by side.
#include "engine/lexicon/dictionary_scan.h"

#include <utility>

#include "engine/lexicon/line_walk.h"
#include "engine/word_table.h"

namespace lexicon {

bool SeekDictionaryWord(platform::TextFile& dictionary, engine::WordText& line,
                        const engine::WordText& word) {
  if (engine::TextLess(line, word)) ReadLinesBelow(dictionary, word, line);
  return line == word.View();
}

void SortUnknownList(engine::Check& check) {
  auto unknown = [&](std::uint32_t k) -> engine::Position& { return check.UnknownList[k - 1]; };
  const auto count = static_cast<std::uint32_t>(check.UnknownList.size());
  for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::uint32_t i = gap + 1; i <= count; ++i) {
      for (std::uint32_t j = i - gap; j > 0; j -= gap) {
        if (unknown(j) <= unknown(j + gap)) break;
        std::swap(unknown(j), unknown(j + gap));
        if (j <= gap) break;
      }
    }
  }
}

// Words past the dictionary's last line are still looked up, and so listed: at the end every
// read yields an empty line, which matches nothing.
ScanResult ScanDictionary(engine::Check& check) {
  check.DictionaryLine.Clear();
  check.UnknownList.clear();
  ScanResult result = ScanResult::Complete;
  for (std::uint32_t i = 1; i <= check.WordTable.size(); ++i) {
    if (SeekDictionaryWord(check.DictionaryFile, check.DictionaryLine,
                           engine::GetWordText(check, i)))
      continue;
    if (check.UnknownList.size() == check.Limits.unknown) {
      result = ScanResult::TooManyUnknown;
      break;
    }
    check.UnknownList.push_back(check.WordTable[i - 1].start);
  }
  SortUnknownList(check);
  return result;
}

}  // namespace lexicon
