// The word table's sort: the diminishing-increment sort with halving gaps. Each pass of it sorts
// every chain of entries a gap apart by insertion, which is a stable sort of that chain, and any
// stable sort of the chains leaves the very same table. So the texts are first ranked, by their
// first characters and rarely a full comparison, and each pass is then done as two stable
// distributions, by rank and then by chain: no comparison, so no guess of the processor's that
// can go wrong, and a cost that does not depend on the order the words come in. A table too
// large for 16-bit places is sorted by its texts alone, equal texts in document order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/word_table.h"

namespace engine {
namespace {

using Index = std::uint16_t;  // an entry's place in the table as loaded, or a rank
// The most entries whose places and ranks fit an Index.
constexpr std::uint32_t ShellOrderEntries = std::uint32_t{1} << 16;

// The byte rule's compared texts hold only A..Z and the apostrophe: five bits a character, in the
// string order, with 0 for "no more characters", so that a text sorts before its extensions.
constexpr std::size_t KeyChars = 12;
constexpr int CharBits = 5;
constexpr int DigitBits = 10;  // radix digits of the packed keys
constexpr int KeyBits = KeyChars * CharBits;
constexpr std::size_t DigitValues = std::size_t{1} << DigitBits;

// What a pass moves: the rank of an entry's text above its loaded index.
using Item = std::uint32_t;
constexpr int IndexBits = 16;
constexpr Item IndexMask = (Item{1} << IndexBits) - 1;

// The texts the keys are made from; keys pack keyChars characters, none when the check's rule
// has letters the five-bit codes cannot hold.
struct KeySource {
  explicit KeySource(const Check& check)
      : text(check.DocumentBuffer.data()),
        keyChars(check.Rule.asciiLetters ? KeyChars : 0),
        rule(check.Rule) {}
  const std::uint8_t* text;
  std::size_t keyChars;
  const WordRule& rule;
};

// The scratch of one sort, sized by the table.
struct SortState : KeySource {
  SortState(const Check& check, std::uint32_t count)
      : KeySource(check),
        keys(count),
        ranks(count),
        rankStart(count + 1),
        sorted(count),
        scratch(count),
        items(count),
        byRank(count),
        chainOf(count),
        next(count),
        loaded(check.WordTable.begin(), check.WordTable.begin() + count) {}
  std::vector<std::uint64_t> keys;  // by loaded index
  std::vector<Index> ranks;         // by loaded index
  std::vector<Index> rankStart;     // first place of each rank
  std::vector<Index> sorted, scratch;
  std::vector<Item> items, byRank;  // by table place; by rank
  std::vector<Index> chainOf, next;
  std::vector<WordEntry> loaded;
};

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

std::uint64_t PackedKey(const KeySource& s, const WordEntry& entry) {
  const std::uint8_t* text = s.text + entry.start;
  std::size_t n = std::min(TextLength(entry), s.keyChars);
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < n; ++i)
    key |= std::uint64_t{CharCodes[text[i]]} << (CharBits * (KeyChars - 1 - i));
  return key;
}

// The string order of two word texts whose first keyChars characters are equal.
bool TailLess(const KeySource& s, const WordEntry& a, const WordEntry& b) {
  // Unicode words compare by their normalized texts, which need not follow their bytes.
  if (s.rule.kind == WordRuleKind::Unicode) {
    auto word = [&](const WordEntry& e) {
      return std::string_view(reinterpret_cast<const char*>(s.text) + e.start, e.length);
    };
    return TextLess(ComparedText(s.rule, word(a)), ComparedText(s.rule, word(b)));
  }
  std::size_t na = TextLength(a), nb = TextLength(b), n = std::min(na, nb);
  const std::uint8_t* pa = s.text + a.start;
  const std::uint8_t* pb = s.text + b.start;
  for (std::size_t i = std::min(n, s.keyChars); i < n; ++i) {
    std::uint8_t ca = UpperCase(pa[i]), cb = UpperCase(pb[i]);
    if (ca != cb) return ca < cb;
  }
  return na < nb;
}

// The loaded indexes in the order of their keys (least significant digit first), equal keys
// in loaded order.
// The counts of every digit are taken in one pass in key order, and a digit that all keys share
// (the last characters of short words) moves nothing.
template <typename Place>
void SortByKey(const std::vector<std::uint64_t>& keys, std::uint32_t count, Place* sorted,
               Place* scratch) {
  constexpr int Digits = (KeyBits + DigitBits - 1) / DigitBits;
  using Counts = std::array<std::uint32_t, DigitValues + 1>;
  std::vector<Counts> start(Digits, Counts{});
  for (std::uint32_t k = 0; k < count; ++k)
    for (int digit = 0; digit < Digits; ++digit)
      ++start[digit][((keys[k] >> (digit * DigitBits)) & (DigitValues - 1)) + 1];
  Place* from = sorted;
  Place* to = scratch;
  for (std::uint32_t k = 0; k < count; ++k) from[k] = static_cast<Place>(k);
  for (int digit = 0; digit < Digits; ++digit) {
    Counts& at = start[digit];
    if (std::find(at.begin(), at.end(), count) != at.end()) continue;
    for (std::size_t d = 1; d <= DigitValues; ++d) at[d] += at[d - 1];
    const int shift = digit * DigitBits;
    for (std::uint32_t k = 0; k < count; ++k)
      to[at[(keys[from[k]] >> shift) & (DigitValues - 1)]++] = from[k];
    std::swap(from, to);
  }
  if (from != sorted) std::copy_n(from, count, sorted);
}

// Gives every entry the rank of its text among the distinct texts; ranks start at rankStart.
void RankTexts(SortState& s, std::uint32_t count) {
  const auto& entries = s.loaded;
  for (std::uint32_t k = 0; k < count; ++k) s.keys[k] = PackedKey(s, entries[k]);
  Index* sorted = s.sorted.data();
  SortByKey(s.keys, count, sorted, s.scratch.data());
  Index rank = 0;
  for (std::uint32_t first = 0; first < count;) {
    std::uint32_t last = first + 1;
    while (last < count && s.keys[sorted[last]] == s.keys[sorted[first]]) ++last;
    auto tailLess = [&](Index a, Index b) { return TailLess(s, entries[a], entries[b]); };
    bool longTexts = std::any_of(sorted + first, sorted + last,
                                 [&](Index k) { return TextLength(entries[k]) > s.keyChars; });
    if (longTexts) std::sort(sorted + first, sorted + last, tailLess);
    for (std::uint32_t k = first; k < last; ++k) {
      bool newText = k == first || (longTexts && tailLess(sorted[k - 1], sorted[k]));
      if (newText) s.rankStart[rank++] = static_cast<Index>(k);
      s.ranks[sorted[k]] = static_cast<Index>(rank - 1);
    }
    first = last;
  }
}

constexpr Index RankOf(Item item) {
  return static_cast<Index>(item >> IndexBits);
}

bool ChainsSorted(const SortState& s, std::uint32_t count, std::uint32_t gap) {
  std::uint32_t out = 0;
  for (std::uint32_t place = gap; place < count; ++place)
    out += RankOf(s.items[place - gap]) > RankOf(s.items[place]);
  return out == 0;
}

// By rank with the places kept in order, then each chain takes its items in that order.
void DistributeChains(SortState& s, std::uint32_t count, std::uint32_t gap,
                      std::uint32_t rankCount) {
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
void SortChains(SortState& s, std::uint32_t count, std::uint32_t gap, std::uint32_t rankCount) {
  if (!ChainsSorted(s, count, gap)) DistributeChains(s, count, gap, rankCount);
}

// By key, then each run of equal keys that holds a longer text by the rest of its texts; the
// sort is stable throughout, so equal texts stay in document order.
void SortByText(Check& check, std::uint32_t count) {
  const KeySource source(check);
  const std::vector<WordEntry> loaded(check.WordTable.begin(), check.WordTable.begin() + count);
  std::vector<std::uint64_t> keys(count);
  for (std::uint32_t k = 0; k < count; ++k) keys[k] = PackedKey(source, loaded[k]);
  std::vector<std::uint32_t> sorted(count), scratch(count);
  SortByKey(keys, count, sorted.data(), scratch.data());
  scratch = {};
  auto tailLess = [&](std::uint32_t a, std::uint32_t b) {
    return TailLess(source, loaded[a], loaded[b]);
  };
  auto longText = [&](std::uint32_t k) { return TextLength(loaded[k]) > source.keyChars; };
  for (auto first = sorted.begin(); first != sorted.end();) {
    auto last =
        std::find_if(first, sorted.end(), [&](std::uint32_t k) { return keys[k] != keys[*first]; });
    if (std::any_of(first, last, longText)) std::stable_sort(first, last, tailLess);
    first = last;
  }
  for (std::uint32_t place = 0; place < count; ++place)
    check.WordTable[place] = loaded[sorted[place]];
}

}  // namespace

void SortWordTable(Check& check) {
  const auto count = static_cast<std::uint32_t>(check.WordTable.size());
  if (count < 2) return;
  if (count > ShellOrderEntries) return SortByText(check, count);
  SortState s(check, count);
  RankTexts(s, count);
  std::uint32_t rankCount = s.ranks[s.sorted[count - 1]] + 1u;
  for (std::uint32_t place = 0; place < count; ++place)
    s.items[place] = Item{s.ranks[place]} << IndexBits | place;
  for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) SortChains(s, count, gap, rankCount);
  for (std::uint32_t place = 0; place < count; ++place)
    check.WordTable[place] = s.loaded[s.items[place] & IndexMask];
}

}  // namespace engine
