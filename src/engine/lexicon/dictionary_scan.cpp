// The dictionary scan: the sorted words and the sorted dictionary lines walked side by side.
#include "engine/lexicon/dictionary_scan.h"

#include <algorithm>
#include <utility>

#include "engine/lexicon/distinct_words.h"
#include "engine/lexicon/line_walk.h"
#include "engine/word_table.h"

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
    return TextOf<true>(word, entry.length);
  return TextOf<false>(word, entry.length);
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
    words.Status(id) = known ? WordStatus::Known : WordStatus::Unknown;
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

// Words past the dictionary's last line are still looked up, and so listed: at the end every
// read yields an empty line, which matches nothing.
ScanResult ScanDictionary(engine::Check& check, const std::vector<std::string>& also) {
  check.DictionaryLine.Clear();
  check.UnknownList.clear();
  ScanResult result = ScanResult::Complete;
  auto alsoAt = also.begin();
  for (std::uint32_t i = 1; i <= check.WordTable.size(); ++i) {
    const engine::WordText& word = engine::GetWordText(check, i);
    while (alsoAt != also.end() && engine::TextLess(*alsoAt, word.View())) ++alsoAt;
    if (alsoAt != also.end() && *alsoAt == word.View()) continue;
    if (SeekDictionaryWord(check.DictionaryFile, check.DictionaryLine, word)) continue;
    if (check.UnknownList.size() == check.Limits.unknown) {
      result = ScanResult::TooManyUnknown;
      break;
    }
    check.UnknownList.push_back(check.WordTable[i - 1].start);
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
  auto isUnknown = [&](std::uint32_t id) { return words.Status(id) == WordStatus::Unknown; };
  std::vector<engine::Position>& unknown = check.UnknownList;
  unknown.reserve(std::count_if(found.ids.begin(), found.ids.end(), isUnknown));
  for (std::size_t place = 0; place < found.ids.size(); ++place)
    if (isUnknown(found.ids[place])) unknown.push_back(check.WordTable[place].start);
  if (!std::is_sorted(unknown.begin(), unknown.end())) std::sort(unknown.begin(), unknown.end());
  return ScanResult::Complete;
}

}  // namespace lexicon
