// Searches 64-byte blocks a mask at a time: SSE2, which every x86-64 has, or AVX2 or AVX-512 where
// the processor has them; one byte at a time elsewhere and at the text's ends.
#include "markup/address_anchors.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
// The C library's header is C: Clang's C++ takes no _Bool, so Clang builds ask the processor.
#if defined(__SSE2__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define WW_PROCESSOR_RECORD 1
#include <sys/platform/x86.h>
#endif

namespace markup {
namespace {

constexpr bool IsAsciiAlnumByte(char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}
constexpr bool IsWwwDot(char c, char before) {
  return c == '.' && (before | 0x20) == 'w';
}
// No address needs a colon that ends its token (a scheme's colon has its address after it, a
// drive's a slash) nor a slash after a letter or digit (a path's leading slash never follows one,
// nor does that of "~/", "./" or "C:/"). Prose holds both ("as follows:", "and/or") far more
// often than addresses, and leaving them out spares the check of most tokens.
bool IsAnchorAt(std::string_view text, std::size_t at) {
  char c = text[at];
  if (c == ':') return at + 1 == text.size() || !IsBlank(text[at + 1]);
  if (c == '/') return at == 0 || !IsAsciiAlnumByte(text[at - 1]);
  return c == '@' || c == '\\' || (at > 0 && IsWwwDot(c, text[at - 1]));
}
// At the search's start a slash counts whatever comes before it: a kept range, and so a token,
// may start there.
bool IsAnchorFrom(std::string_view text, std::size_t from) {
  return text[from] == '/' || IsAnchorAt(text, from);
}

#if defined(__SSE2__)
constexpr std::size_t BlockBytes = 64;  // one 64-bit mask
constexpr std::size_t SseBytes = 16;
constexpr std::size_t AvxBytes = 32;
constexpr char AsciiCaseBit = 0x20;

// The bits below `count`, for count < 64.
constexpr std::uint64_t LowBits(std::size_t count) {
  return (std::uint64_t{1} << count) - 1;
}

// Each way below reads the byte before and the byte after the bytes it tests.
namespace sse {

__m128i Load(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
__m128i Equal(__m128i bytes, char c) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}
__m128i InRange(__m128i bytes, char low, char high) {
  __m128i past = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
  return _mm_cmpeq_epi8(_mm_min_epu8(past, _mm_set1_epi8(char(high - low))), past);
}
__m128i Or(__m128i a, __m128i b) {
  return _mm_or_si128(a, b);
}
unsigned Bits(__m128i lanes) {
  return static_cast<unsigned>(_mm_movemask_epi8(lanes));
}

// Bit i is set when p[i] is blank.
unsigned BlankBits(const char* p) {
  __m128i bytes = Load(p);
  return Bits(Or(InRange(bytes, '\t', '\r'), Equal(bytes, ' ')));
}

// Bit i is set when p[i] is an anchor or one of the colons and slashes that are none.
unsigned CandidateBits(const char* p) {
  __m128i bytes = Load(p);
  __m128i anchor =
      Or(Or(Equal(bytes, ':'), Equal(bytes, '@')), Or(Equal(bytes, '/'), Equal(bytes, '\\')));
  __m128i afterW = Equal(Or(Load(p - 1), _mm_set1_epi8(AsciiCaseBit)), 'w');
  return Bits(Or(anchor, _mm_and_si128(Equal(bytes, '.'), afterW)));
}

// Bit i is set when p[i] is a colon before a blank or a slash after a letter or digit.
unsigned NeedlessBits(const char* p) {
  __m128i bytes = Load(p), before = Load(p - 1), after = Load(p + 1);
  __m128i afterBlank = Or(InRange(after, '\t', '\r'), Equal(after, ' '));
  __m128i beforeAlnum =
      Or(InRange(Or(before, _mm_set1_epi8(AsciiCaseBit)), 'a', 'z'), InRange(before, '0', '9'));
  return Bits(Or(_mm_and_si128(afterBlank, Equal(bytes, ':')),
                 _mm_and_si128(beforeAlnum, Equal(bytes, '/'))));
}

template <unsigned (*Bits16)(const char*)>
std::uint64_t BlockBits(const char* p) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < BlockBytes / SseBytes; ++i)
    bits |= std::uint64_t{Bits16(p + i * SseBytes)} << (i * SseBytes);
  return bits;
}
std::uint64_t BlockCandidateBits(const char* p) {
  return BlockBits<CandidateBits>(p);
}
// Only blocks with a candidate ask, so SSE2 serves every way.
std::uint64_t BlockNeedlessBits(const char* p) {
  return BlockBits<NeedlessBits>(p);
}

}  // namespace sse

#define WW_AVX2 gnu::target("avx2")
namespace avx {

[[WW_AVX2]] __m256i Load(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[WW_AVX2]] __m256i Equal(__m256i bytes, char c) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}
[[WW_AVX2]] __m256i Or(__m256i a, __m256i b) {
  return _mm256_or_si256(a, b);
}

[[WW_AVX2]] std::uint32_t CandidateBits(const char* p) {
  __m256i bytes = Load(p);
  __m256i anchor =
      Or(Or(Equal(bytes, ':'), Equal(bytes, '@')), Or(Equal(bytes, '/'), Equal(bytes, '\\')));
  __m256i afterW = Equal(Or(Load(p - 1), _mm256_set1_epi8(AsciiCaseBit)), 'w');
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(Or(anchor, _mm256_and_si256(Equal(bytes, '.'), afterW))));
}

[[WW_AVX2]] std::uint64_t BlockCandidateBits(const char* p) {
  return CandidateBits(p) | std::uint64_t{CandidateBits(p + AvxBytes)} << AvxBytes;
}

}  // namespace avx

// Masks come straight from the comparisons: no lanes to gather into bits.
#define WW_AVX512 gnu::target("avx512f,avx512bw")
namespace avx512 {

[[WW_AVX512]] __m512i Load(const char* p) {
  return _mm512_loadu_si512(p);
}
[[WW_AVX512]] std::uint64_t Equal(__m512i bytes, char c) {
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(c));
}
[[WW_AVX512]] std::uint64_t InRange(__m512i bytes, char low, char high) {
  __m512i past = _mm512_sub_epi8(bytes, _mm512_set1_epi8(low));
  return _mm512_cmple_epu8_mask(past, _mm512_set1_epi8(char(high - low)));
}

// The anchors without a branch on the candidates, which prose has every few blocks.
[[WW_AVX512]] std::uint64_t BlockAnchorBits(const char* p) {
  __m512i bytes = Load(p), after = Load(p + 1), before = Load(p - 1);
  __m512i beforeFolded = _mm512_or_si512(before, _mm512_set1_epi8(AsciiCaseBit));
  std::uint64_t afterBlank = InRange(after, '\t', '\r') | Equal(after, ' ');
  std::uint64_t beforeAlnum = InRange(beforeFolded, 'a', 'z') | InRange(before, '0', '9');
  return (Equal(bytes, ':') & ~afterBlank) | (Equal(bytes, '/') & ~beforeAlnum) |
         Equal(bytes, '@') | Equal(bytes, '\\') | (Equal(bytes, '.') & Equal(beforeFolded, 'w'));
}

}  // namespace avx512

// A block's anchors: where SSE2 or AVX2 finds no candidate, the anchors among them need not be
// told apart, and the candidates are cheaper to find.
template <std::uint64_t (*BlockCandidateBits)(const char*)>
[[gnu::always_inline]] inline std::uint64_t AnchorsAmongCandidates(const char* p) {
  std::uint64_t bits = BlockCandidateBits(p);
  return bits == 0 ? 0 : bits & ~sse::BlockNeedlessBits(p);
}

// Adds `at` to the batch; true when that fills it.
bool Add(AnchorBatch& batch, std::size_t at) {
  batch.at[batch.count++] = at;
  return batch.count == AnchorBatchSize;
}

// The anchors in the blocks from `from` (past the text's start) that lie in the text with a byte
// after them, as long as they start before `end`, each block's at once. Returns where the blocks
// stop (end or past it, or a block short of the text's end), or past the anchor that filled the
// batch.
template <std::uint64_t (*BlockAnchorBits)(const char*)>
[[gnu::always_inline]] inline std::size_t FindInBlocks(std::string_view text, std::size_t from,
                                                       std::size_t end, AnchorBatch& batch) {
  for (; from < end && text.size() - from > BlockBytes; from += BlockBytes) {
    std::uint64_t bits = BlockAnchorBits(text.data() + from);
    if (end - from < BlockBytes) bits &= LowBits(end - from);
    for (; bits != 0; bits &= bits - 1) {
      std::size_t at = from + std::countr_zero(bits);
      if (Add(batch, at)) return at + 1;
    }
  }
  return from;
}

std::size_t FindInBlocksSse(std::string_view text, std::size_t from, std::size_t end,
                            AnchorBatch& batch) {
  return FindInBlocks<AnchorsAmongCandidates<sse::BlockCandidateBits>>(text, from, end, batch);
}
[[WW_AVX2]] std::size_t FindInBlocksAvx(std::string_view text, std::size_t from, std::size_t end,
                                        AnchorBatch& batch) {
  return FindInBlocks<AnchorsAmongCandidates<avx::BlockCandidateBits>>(text, from, end, batch);
}
[[WW_AVX512]] std::size_t FindInBlocksAvx512(std::string_view text, std::size_t from,
                                             std::size_t end, AnchorBatch& batch) {
  return FindInBlocks<avx512::BlockAnchorBits>(text, from, end, batch);
}

#if defined(WW_PROCESSOR_RECORD)
// The C library's record of the processor, made as it starts: asking the processor again costs
// a start-up of some 0.1 ms where a virtual machine traps each identification instruction.
const bool HasAvx2 = CPU_FEATURE_ACTIVE(AVX2);
const bool HasAvx512 = CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW);
#else
// Set while statics start up, perhaps before the compiler's run time has looked at the processor.
const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
const bool HasAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif
const AnchorSearch Fastest = HasAvx512 ? AnchorSearch::Avx512
                             : HasAvx2 ? AnchorSearch::Avx2
                                       : AnchorSearch::Sse2;

// The blocks searched the way asked for, or the fastest below it that the processor has.
std::size_t FindInBlocksBy(AnchorSearch search, std::string_view text, std::size_t from,
                           std::size_t end, AnchorBatch& batch) {
  if (search == AnchorSearch::Avx512 && HasAvx512)
    return FindInBlocksAvx512(text, from, end, batch);
  if (search >= AnchorSearch::Avx2 && HasAvx2) return FindInBlocksAvx(text, from, end, batch);
  return FindInBlocksSse(text, from, end, batch);
}
#else
constexpr AnchorSearch Fastest = AnchorSearch::Bytes;
#endif

}  // namespace

std::size_t FindAnchors(std::string_view text, std::size_t from, std::size_t end,
                        AnchorBatch& batch, [[maybe_unused]] AnchorSearch search) {
  batch.count = 0;
  if (from >= end) return end;
  if (IsAnchorFrom(text, from) && Add(batch, from)) return from + 1;
  ++from;
#if defined(__SSE2__)
  if (search != AnchorSearch::Bytes) {
    from = FindInBlocksBy(search, text, from, end, batch);
    if (batch.count == AnchorBatchSize) return from;
  }
#endif
  for (; from < end; ++from)
    if (IsAnchorAt(text, from) && Add(batch, from)) return from + 1;
  return std::max(from, end);
}

std::size_t FindAnchors(std::string_view text, std::size_t from, std::size_t end,
                        AnchorBatch& batch) {
  return FindAnchors(text, from, end, batch, Fastest);
}

std::size_t NextAnchor(std::string_view text, std::size_t from, std::size_t end,
                       AnchorSearch search) {
  AnchorBatch batch;
  FindAnchors(text, from, end, batch, search);
  return batch.count != 0 ? batch.at[0] : end;
}

std::size_t PastBlankBefore(std::string_view text, std::size_t floor, std::size_t at) {
#if defined(__SSE2__)
  for (; at > floor && at >= SseBytes; at -= SseBytes) {
    std::size_t base = at - SseBytes;
    unsigned blanks = sse::BlankBits(text.data() + base);
    if (base < floor) blanks &= ~0u << (floor - base);
    if (blanks != 0) return base + std::bit_width(blanks);
    if (base <= floor) return floor;
  }
#endif
  while (at > floor && !IsBlank(text[at - 1])) --at;
  return at;
}

std::size_t NextBlank(std::string_view text, std::size_t at, std::size_t ceiling) {
#if defined(__SSE2__)
  for (; at < ceiling && text.size() - at >= SseBytes; at += SseBytes)
    if (unsigned blanks = sse::BlankBits(text.data() + at); blanks != 0)
      return std::min(at + std::countr_zero(blanks), ceiling);
  if (at >= ceiling) return ceiling;
#endif
  while (at < ceiling && !IsBlank(text[at])) ++at;
  return at;
}

}  // namespace markup
