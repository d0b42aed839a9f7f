// Walks over a dictionary's lines in the reader's block. Skipping lines below a key finds the line
// ends of a 64-byte stretch at once, as a bit mask, and compares a line with the key eight bytes at
// a time, so walking past a line costs a few instructions and rarely a mispredicted branch. A line
// the block cannot settle alone (it runs into the next block, or lies in the block's last few
// bytes) goes to ReadLine.
#include "engine/lexicon/line_walk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexicon {

using platform::AtEnd;
using platform::BoundedString;
using platform::ReadLine;
using platform::TextFile;
using Line = BoundedString<ComparedLineBytes>;

namespace {

constexpr std::size_t StretchBytes = 64;
constexpr std::size_t WordBytes = sizeof(std::uint64_t);
// The key in words of 8 bytes, zero-padded: room for the longest line kept.
constexpr std::size_t KeyWords = (ComparedLineBytes + WordBytes - 1) / WordBytes;

// Bit i of each mask stands for byte i of a stretch.
struct StretchStops {
  std::uint64_t lineEnds = 0;  // CR or Ctrl-Z
  std::uint64_t ctrlZ = 0;
};

#if defined(__SSE2__)
StretchStops FindStops(const std::uint8_t* stretch) {
  const __m128i cr = _mm_set1_epi8(static_cast<char>(LineEnd));
  const __m128i z = _mm_set1_epi8(static_cast<char>(TextEnd));
  StretchStops found;
  for (std::size_t lane = 0; lane < StretchBytes / 16; ++lane) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stretch + 16 * lane));
    __m128i isZ = _mm_cmpeq_epi8(v, z);
    auto crBits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
    auto zBits = static_cast<std::uint16_t>(_mm_movemask_epi8(isZ));
    found.lineEnds |= std::uint64_t{static_cast<std::uint16_t>(crBits | zBits)} << (16 * lane);
    found.ctrlZ |= std::uint64_t{zBits} << (16 * lane);
  }
  return found;
}
#else
constexpr std::uint64_t OnesBytes = 0x0101010101010101ull;
constexpr std::uint64_t LowBits = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t HighBits = 0x8080808080808080ull;
constexpr std::uint64_t GatherHighBits = 0x0102040810204080ull;

// The high bit of every zero byte of x, and of no other byte.
constexpr std::uint64_t ZeroByteBits(std::uint64_t x) {
  return ~(((x & LowBits) + LowBits) | x) & HighBits;
}

// The high bits of the 8 bytes as the low 8 bits.
constexpr std::uint64_t Gathered(std::uint64_t highBits) {
  return ((highBits >> 7) * GatherHighBits) >> 56;
}

std::uint64_t LoadLittleEndian(const std::uint8_t* bytes) {
  std::uint64_t v;
  std::memcpy(&v, bytes, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

StretchStops FindStops(const std::uint8_t* stretch) {
  StretchStops found;
  for (std::size_t word = 0; word < StretchBytes / WordBytes; ++word) {
    std::uint64_t v = LoadLittleEndian(stretch + WordBytes * word);
    std::uint64_t cr = Gathered(ZeroByteBits(v ^ (OnesBytes * LineEnd)));
    std::uint64_t z = Gathered(ZeroByteBits(v ^ (OnesBytes * TextEnd)));
    found.lineEnds |= (cr | z) << (WordBytes * word);
    found.ctrlZ |= z << (WordBytes * word);
  }
  return found;
}
#endif

// Eight bytes as one number whose order is their byte order.
std::uint64_t LoadBigEndian(const std::uint8_t* bytes) {
  std::uint64_t v;
  std::memcpy(&v, bytes, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// The key as ReadLinesBelow compares it. Zero padding is safe: where two padded words first
// differ, either both bytes are real, or the padded one is a prefix of the other and smaller.
struct SeekKey {
  std::array<std::uint64_t, KeyWords> words{};
  std::size_t length = 0;
  // Every byte above CR: a line's first word then needs no mask, since wherever the bytes
  // after its end come in, the CR there already differs from the key, and on the right side.
  bool aboveLineEnd = false;
};

SeekKey MakeKey(std::string_view key) {
  SeekKey made;
  made.length = std::min(key.size(), KeyWords * WordBytes);
  std::array<std::uint8_t, KeyWords * WordBytes> bytes{};
  std::memcpy(bytes.data(), key.data(), made.length);
  for (std::size_t w = 0; w < KeyWords; ++w) made.words[w] = LoadBigEndian(&bytes[WordBytes * w]);
  made.aboveLineEnd = std::all_of(bytes.begin(), bytes.begin() + made.length,
                                  [](std::uint8_t c) { return c > LineEnd; });
  return made;
}

// The first n (at most 8) bytes as a big-endian word, zero-padded; eight bytes are loaded at
// once when they may be.
std::uint64_t PaddedWord(const std::uint8_t* bytes, std::size_t n, bool mayLoadEight) {
  if (n == 0) return 0;
  if (mayLoadEight) {
    std::uint64_t word = LoadBigEndian(bytes);
    return n == WordBytes ? word : word & ~(~std::uint64_t{0} >> (8 * n));
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{bytes[i]} << (56 - 8 * i);
  return word;
}

// The kept bytes of the line against the key, a word at a time; readable is how many bytes
// from the line's start may be loaded.
bool LineBelow(const std::uint8_t* line, std::size_t length, std::size_t readable,
               const SeekKey& key) {
  length = std::min(length, ComparedLineBytes);
  for (std::size_t at = 0;; at += WordBytes) {
    std::size_t real = length > at ? std::min(length - at, WordBytes) : 0;
    std::uint64_t lineWord = PaddedWord(line + at, real, readable >= at + WordBytes);
    std::uint64_t keyWord = at < KeyWords * WordBytes ? key.words[at / WordBytes] : 0;
    if (lineWord != keyWord) return lineWord < keyWord;
    // Equal so far and one of them ends here: it is a prefix of the other.
    if (real < WordBytes || key.length <= at + WordBytes) return length < key.length;
  }
}

void Keep(Line& line, const std::uint8_t* bytes, std::size_t length) {
  line.Assign(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

bool NotBelow(const Line& line, const SeekKey& key) {
  auto* bytes = reinterpret_cast<const std::uint8_t*>(line.View().data());
  return !LineBelow(bytes, line.Length(), line.Length(), key);
}

// A stretch without Ctrl-Z, also in the two bytes after it (where its last line's end may lie),
// and with 8 bytes readable after it: its lines need no check for the end of the text.
bool PlainStretch(const std::uint8_t* buffer, std::size_t base, std::size_t end,
                  const StretchStops& stops) {
  return stops.ctrlZ == 0 && end - base >= StretchBytes + WordBytes &&
         buffer[base + StretchBytes] != TextEnd && buffer[base + StretchBytes + 1] != TextEnd;
}

// Takes the lines of a plain stretch that are plainly below the key by their first word;
// returns the line ends left for the careful way, start moved past the lines taken.
std::uint64_t SkipPlainLines(const std::uint8_t* buffer, std::size_t base, std::uint64_t lineEnds,
                             std::size_t& start, const SeekKey& key) {
  for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
    if (LoadBigEndian(buffer + start) >= key.words[0]) break;
    std::size_t next = base + static_cast<std::size_t>(std::countr_zero(lineEnds)) + 1;
    start = next + (buffer[next] == LineFeed);
  }
  return lineEnds;
}

// Walks lines within the block from file.pos. True when the walk is over, with line set and
// the reader after it; false when the line at file.pos is for ReadLine.
bool SkipLinesInBlock(TextFile& file, const SeekKey& key, Line& line) {
  const std::uint8_t* buffer = file.buffer.get();
  const std::size_t end = file.end;
  std::size_t start = file.pos;
  for (std::size_t base = start; end - base >= StretchBytes; base += StretchBytes) {
    // No bit lies below start: start only moves past the bits taken.
    StretchStops stops = FindStops(buffer + base);
    std::uint64_t lineEnds = stops.lineEnds;
    if (key.aboveLineEnd && PlainStretch(buffer, base, end, stops))
      lineEnds = SkipPlainLines(buffer, base, lineEnds, start, key);
    for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
      std::size_t stop = base + static_cast<std::size_t>(std::countr_zero(lineEnds));
      if (buffer[stop] == TextEnd) {  // the line ends the text; ReadLine leaves the Ctrl-Z
        Keep(line, buffer + start, stop - start);
        file.pos = stop;
        return true;
      }
      std::size_t next = stop + 1;
      if (next == end) {  // whether an LF follows is for the next block to tell
        file.pos = start;
        return false;
      }
      next += buffer[next] == LineFeed;
      bool below = LineBelow(buffer + start, stop - start, end - start, key);
      if (!below || next == end || buffer[next] == TextEnd) {
        Keep(line, buffer + start, stop - start);
        file.pos = next;
        return !below || next < end || AtEnd(file);
      }
      start = next;
    }
  }
  file.pos = start;
  return false;
}

}  // namespace

void ReadLinesBelow(TextFile& file, std::string_view key, Line& line) {
  if (AtEnd(file)) {
    line.Clear();  // what ReadLine gives at the end, and the end stops the loop
    return;
  }
  const SeekKey seekKey = MakeKey(key);
  for (;;) {
    if (SkipLinesInBlock(file, seekKey, line)) return;
    ReadLine(file, line);
    if (NotBelow(line, seekKey) || AtEnd(file)) return;
  }
}

namespace {

#if defined(__SSE2__)
// The stops of a stretch as FindStops finds them, at half the work when, as nearly always in a
// dictionary, the stretch holds no Ctrl-Z.
StretchStops FindLineEnds(const std::uint8_t* stretch) {
  const __m128i cr = _mm_set1_epi8(static_cast<char>(LineEnd));
  const __m128i z = _mm_set1_epi8(static_cast<char>(TextEnd));
  __m128i lanes[StretchBytes / 16];
  __m128i anyZ = _mm_setzero_si128();
  for (std::size_t lane = 0; lane < StretchBytes / 16; ++lane) {
    lanes[lane] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stretch + 16 * lane));
    anyZ = _mm_or_si128(anyZ, _mm_cmpeq_epi8(lanes[lane], z));
  }
  if (_mm_movemask_epi8(anyZ) != 0) return FindStops(stretch);
  StretchStops found;
  for (std::size_t lane = 0; lane < StretchBytes / 16; ++lane) {
    auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lanes[lane], cr)));
    found.lineEnds |= std::uint64_t{bits} << (16 * lane);
  }
  return found;
}
#else
StretchStops FindLineEnds(const std::uint8_t* stretch) {
  return FindStops(stretch);
}
#endif

// The lowest set bit's place, as an offset.
std::size_t LowestBit(std::uint64_t bits) {
  return static_cast<unsigned>(std::countr_zero(bits));
}

// A line a walk stopped at: its kept bytes, in the reader's block or in a line ReadLine filled,
// and PaddedWord of them.
struct HeldLine {
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0;
  std::uint64_t first = 0;
};

// The key as a walk compares lines with it.
struct WalkKey {
  std::string_view text;
  std::uint64_t first = 0;  // PaddedWord of its first bytes
  // Every byte above Ctrl-Z: a line's first eight bytes below first then put the line below the
  // key whatever follows its end, as the CR or Ctrl-Z ending it is below every byte of the key.
  bool quick = false;
};

WalkKey MakeWalkKey(std::string_view key) {
  auto* bytes = reinterpret_cast<const std::uint8_t*>(key.data());
  WalkKey made{key, PaddedWord(bytes, std::min(key.size(), WordBytes), key.size() >= WordBytes)};
  made.quick = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return static_cast<std::uint8_t>(c) > TextEnd;
  });
  return made;
}

HeldLine Hold(const std::uint8_t* bytes, std::size_t length, bool mayLoadEight) {
  return {bytes, length, PaddedWord(bytes, std::min(length, WordBytes), mayLoadEight)};
}

// The line's order against the key: negative below, zero equal. Padded first words that differ
// settle it (where one runs out, its zero stands below the other's byte, or both bytes are
// zero and equal); equal ones and both at most eight bytes long leave the shorter a prefix.
int Order(const HeldLine& line, const WalkKey& key) {
  if (line.first != key.first) return line.first < key.first ? -1 : 1;
  std::size_t keyLength = key.text.size();
  if (line.length > WordBytes || keyLength > WordBytes) {
    std::size_t n = std::min(line.length, keyLength);
    int order = n == 0 ? 0 : std::memcmp(line.bytes, key.text.data(), n);
    if (order != 0) return order;
  }
  return line.length < keyLength ? -1 : (line.length > keyLength ? 1 : 0);
}

// Takes the lines of a stretch without Ctrl-Z, ending before the block's last byte, that the
// key's first word settles as below; returns the line ends left, start moved past those taken.
std::uint64_t SkipQuickLines(const std::uint8_t* buffer, std::size_t base, std::uint64_t lineEnds,
                             std::size_t& start, std::uint64_t first) {
  for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
    if (LoadBigEndian(buffer + start) >= first) break;
    std::size_t next = base + LowestBit(lineEnds) + 1;
    start = next + (buffer[next] == LineFeed);
  }
  return lineEnds;
}

// Walks forward to the first line not below key and returns it, the reader after it; none
// (empty) when the text ends first, as every line walked past is below the key and so unequal.
HeldLine WalkTo(TextFile& file, const WalkKey& key, Line& slow) {
  for (;;) {
    if (AtEnd(file)) return {};
    const std::uint8_t* buffer = file.buffer.get();
    const std::size_t end = file.end;
    std::size_t start = file.pos;
    bool cut = false;  // the line at start may run into the next block
    // The block has TextBufferSlack readable bytes after it, so every stretch loads whole.
    for (std::size_t base = start; base < end && !cut; base += StretchBytes) {
      StretchStops stops = FindLineEnds(buffer + base);
      std::uint64_t lineEnds = stops.lineEnds;
      if (end - base < StretchBytes) lineEnds &= (std::uint64_t{1} << (end - base)) - 1;
      if (key.quick && stops.ctrlZ == 0 && end - base > StretchBytes)
        lineEnds = SkipQuickLines(buffer, base, lineEnds, start, key.first);
      for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
        std::size_t stop = base + LowestBit(lineEnds);
        HeldLine line = Hold(buffer + start, std::min(stop - start, ComparedLineBytes), true);
        bool below = Order(line, key) < 0;
        if (buffer[stop] == TextEnd) {  // the line ends the text; ReadLine leaves the Ctrl-Z
          file.pos = stop;
          if (below) return {};
          return line;
        }
        std::size_t next = stop + 1;
        if (next == end) {  // whether an LF follows is for the next block to tell
          cut = true;
          break;
        }
        next += buffer[next] == LineFeed;
        if (!below) {
          file.pos = next;
          return line;
        }
        start = next;
      }
    }
    file.pos = start;
    if (start == end) continue;  // on in the next block
    ReadLine(file, slow);
    HeldLine line = Hold(reinterpret_cast<const std::uint8_t*>(slow.View().data()), slow.Length(),
                         slow.Length() >= WordBytes);
    if (Order(line, key) >= 0) return line;
  }
}

}  // namespace

void FindKeysInLines(TextFile& file, const std::vector<std::string_view>& keys,
                     std::vector<bool>& found) {
  Line slow;
  HeldLine line;  // none yet, which is below every key but the empty one
  for (std::size_t k = 0; k < keys.size(); ++k) {
    WalkKey key = MakeWalkKey(keys[k]);
    int order = Order(line, key);
    if (order < 0) {
      line = WalkTo(file, key, slow);
      order = Order(line, key);
    }
    if (order == 0) found[k] = true;
  }
}

}  // namespace lexicon
