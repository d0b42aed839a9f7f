// The word table's sort: the diminishing-increment sort with halving gaps. Each pass of it sorts
// every chain of entries a gap apart by insertion, which is a stable sort of that chain, and any
// stable sort of the chains leaves the very same table. So the texts are first ranked, by their
// first characters and rarely a full comparison, and each pass is then done as two stable
// distributions, by rank and then by chain: no comparison, so no guess of the processor's that
// can go wrong, and a cost that does not depend on the order the words come in.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/word_table.h"

namespace engine {
namespace {

using Index = std::uint16_t;  // an entry's place in the table as loaded, or a rank
static_assert(WordTableCapacity <= 0x10000);

// Word texts hold only A..Z and the apostrophe: five bits a character, in the string order,
// with 0 for "no more characters", so that a text sorts before its extensions.
constexpr std::size_t KeyChars = 12;
constexpr int CharBits = 5;
constexpr int DigitBits = 10;  // radix digits of the packed keys
constexpr int KeyBits = KeyChars * CharBits;
constexpr std::size_t DigitValues = std::size_t{1} << DigitBits;

// What a pass moves: the rank of an entry's text above its loaded index.
using Item = std::uint32_t;
constexpr int IndexBits = 16;
constexpr Item IndexMask = (Item{1} << IndexBits) - 1;

struct SortState {
  std::array<std::uint64_t, WordTableCapacity> keys;   // by loaded index
  std::array<Index, WordTableCapacity> ranks;          // by loaded index
  std::array<Index, WordTableCapacity + 1> rankStart;  // first place of each rank
  std::array<Index, WordTableCapacity> sorted, scratch;
  std::array<Item, WordTableCapacity> items, byRank;  // by table place; by rank
  std::array<Index, WordTableCapacity> chainOf, next;
  std::array<WordEntry, WordTableCapacity> loaded;
};
SortState Sorting;

std::size_t TextLength(const WordEntry& entry) {
  return std::min<std::size_t>(entry.length, WordTextCapacity);
}

// The five-bit code of each word byte, either case.
constexpr std::array<std::uint8_t, 256> CharCodes = [] {
  std::array<std::uint8_t, 256> codes{};
  codes['\''] = 1;
  for (int c = 'A'; c <= 'Z'; ++c)
    codes[c] = codes[c - 'A' + 'a'] = static_cast<std::uint8_t>(c - 'A' + 2);
  return codes;
}();

std::uint64_t PackedKey(const WordEntry& entry) {
  const std::uint8_t* text = Document.DocumentBuffer + entry.start;
  std::size_t n = std::min(TextLength(entry), KeyChars);
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < n; ++i)
    key |= std::uint64_t{CharCodes[text[i]]} << (CharBits * (KeyChars - 1 - i));
  return key;
}

// The string order of two word texts whose first KeyChars characters are equal.
bool TailLess(const WordEntry& a, const WordEntry& b) {
  std::size_t na = TextLength(a), nb = TextLength(b), n = std::min(na, nb);
  const std::uint8_t* pa = Document.DocumentBuffer + a.start;
  const std::uint8_t* pb = Document.DocumentBuffer + b.start;
  for (std::size_t i = std::min(n, KeyChars); i < n; ++i) {
    std::uint8_t ca = UpperCase(pa[i]), cb = UpperCase(pb[i]);
    if (ca != cb) return ca < cb;
  }
  return na < nb;
}

// The loaded indexes in the order of their keys (least significant digit first).
void SortByKey(std::uint32_t count, Index* sorted) {
  Index* from = sorted;
  Index* to = Sorting.scratch.data();
  for (std::uint32_t k = 0; k < count; ++k) from[k] = static_cast<Index>(k);
  for (int shift = 0; shift < KeyBits; shift += DigitBits) {
    std::array<std::uint32_t, DigitValues + 1> start{};
    for (std::uint32_t k = 0; k < count; ++k)
      ++start[((Sorting.keys[from[k]] >> shift) & (DigitValues - 1)) + 1];
    for (std::size_t d = 1; d <= DigitValues; ++d) start[d] += start[d - 1];
    for (std::uint32_t k = 0; k < count; ++k)
      to[start[(Sorting.keys[from[k]] >> shift) & (DigitValues - 1)]++] = from[k];
    std::swap(from, to);
  }
  if (from != sorted) std::copy_n(from, count, sorted);
}

// Gives every entry the rank of its text among the distinct texts; ranks start at rankStart.
void RankTexts(std::uint32_t count) {
  const auto& entries = Sorting.loaded;
  for (std::uint32_t k = 0; k < count; ++k) Sorting.keys[k] = PackedKey(entries[k]);
  Index* sorted = Sorting.sorted.data();
  SortByKey(count, sorted);
  Index rank = 0;
  for (std::uint32_t first = 0; first < count;) {
    std::uint32_t last = first + 1;
    while (last < count && Sorting.keys[sorted[last]] == Sorting.keys[sorted[first]]) ++last;
    auto tailLess = [&](Index a, Index b) { return TailLess(entries[a], entries[b]); };
    bool longTexts = std::any_of(sorted + first, sorted + last,
                                 [&](Index k) { return TextLength(entries[k]) > KeyChars; });
    if (longTexts) std::sort(sorted + first, sorted + last, tailLess);
    for (std::uint32_t k = first; k < last; ++k) {
      bool newText = k == first || (longTexts && tailLess(sorted[k - 1], sorted[k]));
      if (newText) Sorting.rankStart[rank++] = static_cast<Index>(k);
      Sorting.ranks[sorted[k]] = static_cast<Index>(rank - 1);
    }
    first = last;
  }
}

constexpr Index RankOf(Item item) {
  return static_cast<Index>(item >> IndexBits);
}

bool ChainsSorted(std::uint32_t count, std::uint32_t gap) {
  std::uint32_t out = 0;
  for (std::uint32_t place = gap; place < count; ++place)
    out += RankOf(Sorting.items[place - gap]) > RankOf(Sorting.items[place]);
  return out == 0;
}

// By rank with the places kept in order, then each chain takes its items in that order.
void DistributeChains(std::uint32_t count, std::uint32_t gap, std::uint32_t rankCount) {
  auto& s = Sorting;
  std::copy_n(s.rankStart.begin(), rankCount, s.next.begin());
  for (std::uint32_t place = 0, chain = 0; place < count; ++place) {
    Item item = s.items[place];
    Index slot = s.next[RankOf(item)]++;
    s.byRank[slot] = item;
    s.chainOf[slot] = static_cast<Index>(chain);
    chain = chain + 1 == gap ? 0 : chain + 1;
  }
  for (std::uint32_t chain = 0; chain < gap; ++chain) s.next[chain] = static_cast<Index>(chain);
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    Index& place = s.next[s.chainOf[slot]];
    s.items[place] = s.byRank[slot];
    place = static_cast<Index>(place + gap);
  }
}

// One pass: every chain (the places congruent modulo gap) stably sorted by rank.
void SortChains(std::uint32_t count, std::uint32_t gap, std::uint32_t rankCount) {
  if (!ChainsSorted(count, gap)) DistributeChains(count, gap, rankCount);
}

}  // namespace

void SortWordTable() {
  const std::uint32_t count = Document.WordCount;
  if (count < 2) return;
  auto& s = Sorting;
  std::copy_n(Document.WordTable.begin(), count, s.loaded.begin());
  RankTexts(count);
  std::uint32_t rankCount = s.ranks[s.sorted[count - 1]] + 1u;
  for (std::uint32_t place = 0; place < count; ++place)
    s.items[place] = Item{s.ranks[place]} << IndexBits | place;
  for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) SortChains(count, gap, rankCount);
  for (std::uint32_t place = 0; place < count; ++place)
    Document.WordTable[place] = s.loaded[s.items[place] & IndexMask];
}

}  // namespace engine
