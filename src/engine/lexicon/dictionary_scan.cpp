// The dictionary scan: the sorted words and the sorted dictionary lines walked side by side.
#include "engine/lexicon/dictionary_scan.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/line_walk.h"
#include "engine/word_table.h"
#include "platform/pc/failure.h"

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

namespace {

// Whole-line walks of the dictionary from its start, one for each level of elision.
platform::Outcome FindParts(platform::TextFile& dictionary,
                            const std::vector<std::string_view>& parts, std::vector<bool>& known) {
  known.assign(parts.size(), false);
  if (!platform::ResetRead(dictionary)) return platform::Failure{dictionary.name, errno, {}};
  FindKeysInLines(dictionary, parts, known);
  return MarkElided(parts, known,
                    [&](const std::vector<std::string_view>& more, std::vector<bool>& moreKnown) {
                      return FindParts(dictionary, more, moreKnown);
                    });
}

// The words kept back for their elisions, in the string order: known when their parts are.
// A dictionary that cannot be read again knows none of them.
std::vector<bool> KnownByElision(engine::Check& check, const std::vector<std::string>& texts) {
  std::vector<bool> known(texts.size(), false);
  MarkElided(texts, known,
             [&](const std::vector<std::string_view>& parts, std::vector<bool>& partKnown) {
               return FindParts(check.DictionaryFile, parts, partKnown);
             });
  return known;
}

}  // namespace

// Words past the dictionary's last line are still looked up, and so listed: at the end every
// read yields an empty line, which matches nothing. Under the byte rule an apostrophe is a
// letter like any other; under the others a word it elides is decided after the scan. The
// words of also (a personal list, sorted) are known too, merged in the same pass.
ScanResult ScanDictionary(engine::Check& check, const std::vector<std::string>& also) {
  check.DictionaryLine.Clear();
  check.UnknownList.clear();
  ScanResult result = ScanResult::Complete;
  const bool elides = check.Rule.kind != engine::WordRuleKind::Bytes;
  std::vector<std::uint32_t> keptBack;
  std::vector<std::string> keptTexts;
  auto alsoAt = also.begin();
  for (std::uint32_t i = 1; i <= check.WordTable.size(); ++i) {
    engine::WordText text = engine::GetWordText(check, i);
    while (alsoAt != also.end() && engine::TextLess(*alsoAt, text.View())) ++alsoAt;
    if (alsoAt != also.end() && *alsoAt == text.View()) continue;
    if (SeekDictionaryWord(check.DictionaryFile, check.DictionaryLine, text)) continue;
    if (elides && ElisionOf(text.View())) {
      keptBack.push_back(i);
      keptTexts.emplace_back(text.View());
      continue;
    }
    if (check.UnknownList.size() == check.Limits.unknown) {
      result = ScanResult::TooManyUnknown;
      break;
    }
    check.UnknownList.push_back(check.WordTable[i - 1].start);
  }
  if (!keptBack.empty()) {
    std::vector<bool> known = KnownByElision(check, keptTexts);
    for (std::size_t k = 0; k < keptBack.size() && result == ScanResult::Complete; ++k) {
      if (known[k]) continue;
      if (check.UnknownList.size() == check.Limits.unknown)
        result = ScanResult::TooManyUnknown;
      else
        check.UnknownList.push_back(check.WordTable[keptBack[k] - 1].start);
    }
  }
  SortUnknownList(check);
  return result;
}

}  // namespace lexicon
