// Plain windows split and hashed with AVX-512: each window is classified by a few compares, its
// words' starts and ends gathered by compression, and four words' heads formed, cut to length and
// hashed in one vector each, so that a word costs a handful of instructions rather than a loop.
#include "engine/lexicon/plain_windows.h"

#include "platform/posix/processor.h"

#if defined(__x86_64__)
// GCC 12's AVX-512 headers start some results from an undefined vector, which it then warns of.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#endif

namespace lexicon {

bool PlainWindowsSupported() {
  return platform::HasAvx512WordInstructions();
}

#if defined(__x86_64__)
namespace {

constexpr std::size_t Window = engine::LetterWindow;
constexpr std::size_t WordsPerVector = 64 / HeadBytes;
static_assert(Window == 64 && HeadBytes == 16 && std::endian::native == std::endian::little);

#define WW_PLAIN_TARGET "avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi,avx512vbmi2,popcnt,bmi,bmi2"
#define WW_PLAIN [[gnu::target(WW_PLAIN_TARGET), gnu::always_inline]] inline

// One window's bytes: its letters upper-cased, and bit i of each mask for byte i.
struct Classes {
  __m512i upper;
  std::uint64_t letters, apostrophes, high;
};

WW_PLAIN Classes Classify(__m512i bytes) {
  const __m512i a = _mm512_set1_epi8('a'), alphabet = _mm512_set1_epi8(26);
  const __m512i caseBit = _mm512_set1_epi8(0x20);
  std::uint64_t letters =
      _mm512_cmplt_epu8_mask(_mm512_sub_epi8(_mm512_or_si512(bytes, caseBit), a), alphabet);
  std::uint64_t lower = _mm512_mask_cmplt_epu8_mask(letters, _mm512_sub_epi8(bytes, a), alphabet);
  return {_mm512_mask_sub_epi8(bytes, lower, bytes, caseBit), letters,
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\'')), _mm512_movepi8_mask(bytes)};
}

// The window at at of the bytes before end, those after it read as zeros.
WW_PLAIN Classes Classify(const std::uint8_t* bytes, std::size_t at, std::size_t end) {
  if (at + Window <= end) return Classify(_mm512_loadu_si512(bytes + at));
  if (at >= end) return Classify(_mm512_setzero_si512());
  return Classify(_mm512_maskz_loadu_epi8((std::uint64_t{1} << (end - at)) - 1, bytes + at));
}

// Whether a window holds a character the rule's scan must read: a letter or mark outside ASCII.
bool HasWordCharacter(std::string_view text, std::size_t from, std::size_t base,
                      std::uint64_t high) {
  return high != 0 && engine::detail::WordCharacterBytes(text, from, base, high) != 0;
}

// The window's words as byte vectors: where each starts and how long it is, in the window.
struct WindowWords {
  __m512i starts, lengths;
  std::size_t count;
};

// Four words' heads (cut to their lengths) and hashes as HashHead gives them, one word to each
// 16 bytes; word k of the vector is word 4 * group + k of the window.
WW_PLAIN void HashFour(const WindowWords& words, std::size_t group, const Classes& cur,
                       const Classes& next, __m512i& heads, __m512i& hashes) {
  const __m512i byteInLane =
      _mm512_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
                      9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                      1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i laneWord = _mm512_add_epi8(
      _mm512_set_epi8(3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                      2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
      _mm512_set1_epi8(static_cast<char>(WordsPerVector * group)));
  constexpr __mmask64 FirstByteOfLane = 0x0001000100010001ull;
  constexpr auto First = static_cast<long long>(HeadFirstFactor);
  constexpr auto Second = static_cast<long long>(HeadSecondFactor);
  const __m512i multipliers =
      _mm512_set_epi64(Second, First, Second, First, Second, First, Second, First);
  __m512i starts = _mm512_permutexvar_epi8(laneWord, words.starts);
  __m512i lengths = _mm512_permutexvar_epi8(laneWord, words.lengths);
  __mmask64 inWord = _mm512_cmplt_epu8_mask(byteInLane, lengths);
  heads = _mm512_maskz_permutex2var_epi8(inWord, cur.upper, _mm512_add_epi8(starts, byteInLane),
                                         next.upper);
  // (first + size) * K1 + second * K2, each product in its own half of the word's 16 bytes.
  __m512i sized = _mm512_add_epi64(heads, _mm512_maskz_mov_epi8(FirstByteOfLane, lengths));
  __m512i products = _mm512_mullo_epi64(sized, multipliers);
  hashes = _mm512_add_epi64(products, _mm512_shuffle_epi32(products, _MM_PERM_BADC));
}

// Writes the window's words into the batch, each field by whole vectors (past the last word
// too, into the batch's room).
WW_PLAIN void WriteWords(const std::uint8_t* window, const WindowWords& words, const Classes& cur,
                         const Classes& next, PlainBatch& batch) {
  WordBatch& out = *batch.words;
  const std::size_t first = batch.size;
  for (std::size_t group = 0; group * WordsPerVector < words.count; ++group) {
    __m512i heads, hashes;
    HashFour(words, group, cur, next, heads, hashes);
    std::size_t at = first + WordsPerVector * group;
    _mm512_storeu_si512(out.heads + at, heads);
    constexpr __mmask8 FirstHalves = 0x55;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.hashes + at),
                        _mm512_castsi512_si256(_mm512_maskz_compress_epi64(FirstHalves, hashes)));
  }
  const __m512i base = _mm512_set1_epi64(reinterpret_cast<long long>(window));
  const __m512i forms = _mm512_set1_epi32(WordBatch::Chunked | WordBatch::HeadIsText);
  constexpr std::size_t PerLane = 16, PerHalf = 8;
  for (std::size_t lane = 0; lane * PerLane < words.count; ++lane) {
    __m128i starts = _mm512_extracti32x4_epi32(words.starts, 0);
    __m128i lengths = _mm512_extracti32x4_epi32(words.lengths, 0);
    if (lane == 1) {
      starts = _mm512_extracti32x4_epi32(words.starts, 1);
      lengths = _mm512_extracti32x4_epi32(words.lengths, 1);
    }
    std::size_t at = first + PerLane * lane;
    _mm512_storeu_si512(out.words + at, _mm512_add_epi64(base, _mm512_cvtepu8_epi64(starts)));
    _mm512_storeu_si512(out.words + at + PerHalf,
                        _mm512_add_epi64(base, _mm512_cvtepu8_epi64(_mm_srli_si128(starts, 8))));
    _mm512_storeu_si512(out.lengths + at, _mm512_cvtepu8_epi32(lengths));
    _mm512_storeu_si512(out.forms + at, forms);
  }
  const DistinctWords::SlotHint hint = batch.hint;  // held here, where the stores cannot alias it
  for (std::size_t k = first; k < first + words.count; ++k) hint.Prefetch(out.hashes[k]);
  batch.size += words.count;
}

}  // namespace

[[gnu::target(WW_PLAIN_TARGET)]] std::size_t SplitPlainWindows(std::string_view text,
                                                               std::size_t from, std::size_t at,
                                                               bool unicode, bool toEnd,
                                                               PlainBatch& batch) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // The windows read up to end: the text's, or two windows more to read whole.
  const std::size_t size = text.size();
  const std::size_t end = toEnd ? size : size - std::min(size, 2 * Window);
  if (at >= end) return at;
  const __m512i byteIndex = _mm512_set_epi8(
      63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
      40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
      17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i headBytes = _mm512_set1_epi8(static_cast<char>(HeadBytes));
  std::uint64_t letterBefore = at > from && engine::IsAsciiLetter(bytes[at - 1]) ? 1 : 0;
  std::uint64_t carried = 0;  // the window's first bytes end the word taken with the one before
  std::size_t resume = at;
  Classes cur = Classify(bytes, at, size), next = Classify(bytes, at + Window, size);
  bool curHard = unicode && HasWordCharacter(text, from, at, cur.high);
  for (;;) {
    bool nextHard = unicode && HasWordCharacter(text, from, at + Window, next.high);
    if (curHard || nextHard) return resume;
    // Letters, and apostrophes between two: the next window's are exact for the bytes a word of
    // this one may reach.
    std::uint64_t word = cur.letters | (cur.apostrophes & ((cur.letters << 1) | letterBefore) &
                                        ((cur.letters >> 1) | (next.letters << 63)));
    std::uint64_t nextWord =
        next.letters |
        (next.apostrophes & ((next.letters << 1) | (cur.letters >> 63)) & (next.letters >> 1));
    std::uint64_t starts = word & ~((word << 1) | carried);
    std::uint64_t ends = ~word & ((word << 1) | carried);
    if (carried) ends &= ends - 1;
    WindowWords words{_mm512_maskz_compress_epi8(starts, byteIndex),
                      _mm512_maskz_compress_epi8(ends, byteIndex),  // the ends, till made lengths
                      static_cast<std::size_t>(std::popcount(starts))};
    const bool crossing = (word >> 63) != 0;  // its last word ends in the next window
    std::size_t after = at + Window;          // where no word goes on, past the window's words
    if (crossing) {
      if (words.count == 0) return resume;  // a word of more than a window, taken by none
      std::size_t end = Window + static_cast<std::size_t>(std::countr_zero(~nextWord));
      words.lengths = _mm512_mask_set1_epi8(words.lengths, std::uint64_t{1} << (words.count - 1),
                                            static_cast<char>(end));
      after = at + end;
    }
    words.lengths = _mm512_sub_epi8(words.lengths, words.starts);
    const std::uint64_t taken = (std::uint64_t{1} << words.count) - 1;  // count is at most 32
    if (_mm512_mask_cmpgt_epu8_mask(taken, words.lengths, headBytes) != 0) return resume;
    WriteWords(bytes + at, words, cur, next, batch);
    resume = std::min(after, size);
    carried = crossing ? 1 : 0;
    letterBefore = cur.letters >> 63;
    at += Window;
    if (batch.size >= WindowBatchCapacity || at >= end) return resume;
    cur = next;
    curHard = nextHard;
    next = Classify(bytes, at + Window, size);
  }
}

#undef WW_PLAIN
#undef WW_PLAIN_TARGET

#else
// Never called: no processor here has the instructions.
std::size_t SplitPlainWindows(std::string_view, std::size_t, std::size_t at, bool, bool,
                              PlainBatch&) {
  return at;
}
#endif

}  // namespace lexicon
