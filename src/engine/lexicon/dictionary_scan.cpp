// The dictionary scan: the sorted words and the sorted dictionary lines walked side by side.
#include "engine/lexicon/dictionary_scan.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/distinct_words.h"
#include "engine/lexicon/line_walk.h"
#include "engine/word_table.h"
#include "platform/pc/failure.h"

namespace lexicon {
namespace {

// The table starts small and grows with the distinct words, which a large document holds far
// fewer of than bytes.
constexpr std::size_t FirstTableBytes = std::size_t{1} << 20;

// The entry's compared text; eight bytes at a time where the buffer holds the whole chunks.
ChunkedText EntryText(const engine::Check& check, const engine::WordEntry& entry, bool chunked) {
  const std::uint8_t* word = check.DocumentBuffer.data() + entry.start;
  std::size_t chunks =
      (std::min<std::size_t>(entry.length, engine::WordTextCapacity) + ChunkBytes - 1) / ChunkBytes;
  if (chunked && entry.start + chunks * ChunkBytes <= check.DocumentBuffer.size())
    return TextOf<true>(check.Rule, word, entry.length);
  return TextOf<false>(check.Rule, word, entry.length);
}

// What the table's distinct words are: each entry's, by table place; every word once, as first
// met; and by word, whether it was met again.
struct EntryWords {
  std::vector<std::uint32_t> ids, firsts;
  std::vector<bool> repeated;
};

// A batch is hashed and its slots asked for before the first of it is interned.
EntryWords InternEntries(const engine::Check& check, DistinctWords& words) {
  const std::vector<engine::WordEntry>& table = check.WordTable;
  EntryWords found;
  found.ids.resize(table.size());
  words.SizeFor(std::min<std::size_t>(check.DocumentLength, FirstTableBytes));
  const bool chunked = ChunkedCase(check.Rule);
  ChunkedText texts[BatchCapacity];
  std::uint64_t hashes[BatchCapacity];
  for (std::size_t first = 0; first < table.size(); first += BatchCapacity) {
    std::size_t count = std::min(BatchCapacity, table.size() - first);
    for (std::size_t k = 0; k < count; ++k) {
      texts[k] = EntryText(check, table[first + k], chunked);
      hashes[k] = HashText(texts[k]);
      words.Prefetch(hashes[k]);
    }
    for (std::size_t k = 0; k < count; ++k) {
      bool isNew = false;
      std::uint32_t id = words.Intern(texts[k], hashes[k], isNew);
      found.ids[first + k] = id;
      if (isNew) {
        found.firsts.push_back(id);
        found.repeated.push_back(false);
      } else {
        found.repeated[id] = true;
      }
    }
  }
  return found;
}

// The same forward walk as ScanDictionary's, over each distinct text once: a text met again
// finds the dictionary standing on what it found before. Only past the dictionary's end does a
// second seek move, to the empty line, and none after it does: one more seek leaves the line
// where every later occurrence would.
void LookUpAscending(engine::Check& check, DistinctWords& words, const EntryWords& found,
                     const std::vector<std::uint32_t>& ascending,
                     const std::vector<std::string>& also) {
  auto alsoAt = also.begin();
  for (std::uint32_t id : ascending) {
    std::string_view text = words.Text(id);
    while (alsoAt != also.end() && engine::TextLess(*alsoAt, text)) ++alsoAt;
    bool known = alsoAt != also.end() && *alsoAt == text;
    if (!known) {
      const engine::WordText word(text);
      known = SeekDictionaryWord(check.DictionaryFile, check.DictionaryLine, word);
      if (found.repeated[id]) SeekDictionaryWord(check.DictionaryFile, check.DictionaryLine, word);
    }
    words.SetStatus(id, known ? WordStatus::Known : WordStatus::Unknown);
  }
}

}  // namespace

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

// The unknown words an apostrophe elides (l'été) become known when their parts are; ascending
// holds the distinct words in the string order, as KnownByElision takes them.
void KnowElided(engine::Check& check, DistinctWords& words,
                const std::vector<std::uint32_t>& ascending) {
  std::vector<std::uint32_t> kept;
  std::vector<std::string> texts;
  for (std::uint32_t id : ascending) {
    if (words.Status(id) != WordStatus::Unknown || !ElisionOf(words.Text(id))) continue;
    kept.push_back(id);
    texts.emplace_back(words.Text(id));
  }
  if (kept.empty()) return;
  std::vector<bool> known = KnownByElision(check, texts);
  for (std::size_t k = 0; k < kept.size(); ++k)
    if (known[k]) words.SetStatus(kept[k], WordStatus::Known);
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

bool ScansDistinctWords(const engine::CheckLimits& limits) {
  return limits.words == engine::NoLimit && limits.unknown == engine::NoLimit;
}

ScanResult ScanDistinctWords(engine::Check& check, const std::vector<std::string>& also) {
  check.DictionaryLine.Clear();
  check.UnknownList.clear();
  DistinctWords words;
  EntryWords found = InternEntries(check, words);
  std::vector<std::uint32_t> ascending = std::move(found.firsts);
  SortByText(words, ascending);
  LookUpAscending(check, words, found, ascending, also);
  if (check.Rule.kind != engine::WordRuleKind::Bytes) KnowElided(check, words, ascending);
  auto isUnknown = [&](std::uint32_t id) { return words.Status(id) == WordStatus::Unknown; };
  std::vector<engine::Position>& unknown = check.UnknownList;
  unknown.reserve(std::count_if(found.ids.begin(), found.ids.end(), isUnknown));
  for (std::size_t place = 0; place < found.ids.size(); ++place)
    if (isUnknown(found.ids[place])) unknown.push_back(check.WordTable[place].start);
  if (!std::is_sorted(unknown.begin(), unknown.end())) std::sort(unknown.begin(), unknown.end());
  return ScanResult::Complete;
}

}  // namespace lexicon
