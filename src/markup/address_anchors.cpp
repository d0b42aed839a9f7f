// Searches 64-byte blocks a mask at a time: SSE2, which every x86-64 has, or AVX2 where the
// processor has it; one byte at a time elsewhere and at the text's ends.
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

constexpr bool IsAnchorByte(char c) {
  return c == ':' || c == '@' || c == '/' || c == '\\';
}
constexpr bool IsWwwDot(char c, char before) {
  return c == '.' && (before | 0x20) == 'w';
}
bool IsAnchorAt(std::string_view text, std::size_t at) {
  return IsAnchorByte(text[at]) || (at > 0 && IsWwwDot(text[at], text[at - 1]));
}

#if defined(__SSE2__)
constexpr std::size_t BlockBytes = 64;  // one 64-bit mask
constexpr std::size_t SseBytes = 16;
constexpr std::size_t AvxBytes = 32;

// The bits below `count`, for count < 64.
constexpr std::uint64_t LowBits(std::size_t count) {
  return (std::uint64_t{1} << count) - 1;
}

namespace sse {

__m128i Load(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
__m128i Equal(__m128i bytes, char c) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}
unsigned Bits(__m128i lanes) {
  return static_cast<unsigned>(_mm_movemask_epi8(lanes));
}

// Bit i is set when p[i] is an anchor; p[-1] must be readable.
unsigned AnchorBits(const char* p) {
  __m128i bytes = Load(p);
  __m128i anchor = _mm_or_si128(_mm_or_si128(Equal(bytes, ':'), Equal(bytes, '@')),
                                _mm_or_si128(Equal(bytes, '/'), Equal(bytes, '\\')));
  __m128i afterW = Equal(_mm_or_si128(Load(p - 1), _mm_set1_epi8(0x20)), 'w');
  return Bits(_mm_or_si128(anchor, _mm_and_si128(Equal(bytes, '.'), afterW)));
}

std::uint64_t BlockAnchorBits(const char* p) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < BlockBytes / SseBytes; ++i)
    bits |= std::uint64_t{AnchorBits(p + i * SseBytes)} << (i * SseBytes);
  return bits;
}

// Bit i is set when p[i] is blank.
unsigned BlankBits(const char* p) {
  __m128i bytes = Load(p);
  __m128i pastTab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
  __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(pastTab, _mm_set1_epi8('\r' - '\t')), pastTab);
  return Bits(_mm_or_si128(control, Equal(bytes, ' ')));
}

}  // namespace sse

namespace avx {

[[gnu::target("avx2")]] __m256i Load(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[gnu::target("avx2")]] __m256i Equal(__m256i bytes, char c) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}

[[gnu::target("avx2")]] std::uint32_t AnchorBits(const char* p) {
  __m256i bytes = Load(p);
  __m256i anchor = _mm256_or_si256(_mm256_or_si256(Equal(bytes, ':'), Equal(bytes, '@')),
                                   _mm256_or_si256(Equal(bytes, '/'), Equal(bytes, '\\')));
  __m256i afterW = Equal(_mm256_or_si256(Load(p - 1), _mm256_set1_epi8(0x20)), 'w');
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_or_si256(anchor, _mm256_and_si256(Equal(bytes, '.'), afterW))));
}

[[gnu::target("avx2")]] std::uint64_t BlockAnchorBits(const char* p) {
  return AnchorBits(p) | std::uint64_t{AnchorBits(p + AvxBytes)} << AvxBytes;
}

}  // namespace avx

// The first anchor in the blocks from `from` that lie in the text, as long as they start
// before `end`; else where they stop (end or past it, or a block short of the text's end).
template <std::uint64_t (*BlockAnchorBits)(const char*)>
[[gnu::always_inline]] inline std::size_t SearchBlocks(std::string_view text, std::size_t from,
                                                       std::size_t end) {
  for (; from < end && text.size() - from >= BlockBytes; from += BlockBytes) {
    std::uint64_t bits = BlockAnchorBits(text.data() + from);
    if (end - from < BlockBytes) bits &= LowBits(end - from);
    if (bits != 0) return from + std::countr_zero(bits);
  }
  return from;
}

std::size_t SearchBlocksSse(std::string_view text, std::size_t from, std::size_t end) {
  return SearchBlocks<sse::BlockAnchorBits>(text, from, end);
}
[[gnu::target("avx2")]] std::size_t SearchBlocksAvx(std::string_view text, std::size_t from,
                                                    std::size_t end) {
  return SearchBlocks<avx::BlockAnchorBits>(text, from, end);
}

#if defined(WW_PROCESSOR_RECORD)
// The C library's record of the processor, made as it starts: asking the processor again costs
// a start-up of some 0.1 ms where a virtual machine traps each identification instruction.
const bool HasAvx2 = CPU_FEATURE_ACTIVE(AVX2);
#else
// Set while statics start up, perhaps before the compiler's run time has looked at the processor.
const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif
const AnchorSearch Fastest = HasAvx2 ? AnchorSearch::Avx2 : AnchorSearch::Sse2;
#else
constexpr AnchorSearch Fastest = AnchorSearch::Bytes;
#endif

}  // namespace

std::size_t NextAnchor(std::string_view text, std::size_t from, std::size_t end,
                       [[maybe_unused]] AnchorSearch search) {
#if defined(__SSE2__)
  if (search != AnchorSearch::Bytes) {
    // The blocks read the byte before theirs.
    if (from == 0 && end > 0) {
      if (IsAnchorAt(text, 0)) return 0;
      from = 1;
    }
    from = search == AnchorSearch::Avx2 && HasAvx2 ? SearchBlocksAvx(text, from, end)
                                                   : SearchBlocksSse(text, from, end);
    if (from >= end) return end;
  }
#endif
  while (from < end && !IsAnchorAt(text, from)) ++from;
  return from;
}

std::size_t NextAnchor(std::string_view text, std::size_t from, std::size_t end) {
  return NextAnchor(text, from, end, Fastest);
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
