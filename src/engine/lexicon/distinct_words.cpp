// The string order of the distinct words, and the batch's known words found eight at a time.
#include "engine/lexicon/distinct_words.h"

// GCC 12's AVX-512 headers start some results from an undefined vector, which it then warns of.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#include <x86intrin.h>

#include <cstddef>
#include <utility>

#include "engine/word_table.h"

namespace lexicon {

// By the first eight bytes, and only on a tie by the whole texts.
void SortByText(const DistinctWords& words, std::vector<std::uint32_t>& ids) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(ids.size());
  for (std::uint32_t id : ids) order.emplace_back(words.Prefix(id), id);
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return engine::TextLess(words.Text(a.second), words.Text(b.second));
  });
  for (std::size_t i = 0; i < order.size(); ++i) ids[i] = order[i].second;
}

#if defined(__x86_64__)
namespace {

#define WW_FIRST_SLOTS_TARGET gnu::target("avx512f,avx512dq,avx512vl,bmi2")

constexpr std::size_t Lanes = 8;      // words asked at once: two slots in each of four vectors
constexpr std::size_t SlotWords = 3;  // eight-byte fields of a slot

// The lanes of each half of a pair of slots compared: the text's two chunks and the third eight
// bytes; the fourth is left unloaded.
constexpr __mmask8 ComparedLanes = 0x77;
// The lanes of a vector of four that a slot's three eight-byte fields are loaded into.
constexpr __mmask8 SlotLanes = 0x7;

// Where a pair of words' wanted slots come from: their heads (lanes 0 to 7 of four words'
// heads) and their sizes and statuses (8 + the word's place among the eight).
[[WW_FIRST_SLOTS_TARGET]] inline __m512i PairFrom(int heads, int word) {
  return _mm512_set_epi64(0, 8 + word + 1, heads + 3, heads + 2, 0, 8 + word, heads + 1, heads);
}

// Bit k set: the k-th nibble of mismatches, one bit a lane, is all clear.
[[WW_FIRST_SLOTS_TARGET]] inline std::uint64_t AllEqual(std::uint32_t mismatches) {
  std::uint32_t any = mismatches | mismatches >> 1 | mismatches >> 2;
  return _pext_u32(~any, 0x11111111u);
}

// KnownInFirstSlots over the table's slots as eight-byte fields, SlotWords a slot. Each slot is
// loaded whole, two to a vector, and compared with what it would hold for its word: loads cost
// less than gathering its three fields apart.
[[WW_FIRST_SLOTS_TARGET]] std::uint64_t KnownInFirstSlotsOf(const std::uint64_t* slots,
                                                            unsigned shift, const WordBatch& batch,
                                                            std::size_t first, std::size_t count) {
  // A slot's third eight bytes: its id, then its word's size and status.
  const __m512i heldMask =
      _mm512_set_epi64(0, 0xFFFF00000000ll, -1, -1, 0, 0xFFFF00000000ll, -1, -1);
  const __m512i pairs[4] = {PairFrom(0, 0), PairFrom(4, 2), PairFrom(0, 4), PairFrom(4, 6)};
  std::uint64_t known = 0;
  for (std::size_t at = 0; at < count; at += Lanes) {
    std::size_t k = first + at;
    __mmask8 lanes = count - at >= Lanes ? 0xFF : static_cast<__mmask8>((1u << (count - at)) - 1);
    __m512i forms = _mm512_cvtepu32_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(batch.forms + k)));
    lanes = _mm512_mask_test_epi64_mask(lanes, forms, _mm512_set1_epi64(WordBatch::HeadIsText));
    __m512i wanted =
        _mm512_or_si512(_mm512_slli_epi64(_mm512_cvtepu32_epi64(_mm256_loadu_si256(
                                              reinterpret_cast<const __m256i*>(batch.lengths + k))),
                                          32),
                        _mm512_set1_epi64(static_cast<long long>(WordStatus::Known) << 40));
    const __m512i heads[2] = {_mm512_loadu_si512(batch.heads + k),
                              _mm512_loadu_si512(batch.heads + k + Lanes / 2)};
    std::uint32_t mismatches = 0;
    for (std::size_t pair = 0; pair < Lanes / 2; ++pair) {
      // Any hash's high bits name a slot, so that a word beyond count reads the table too.
      const std::uint64_t* low = slots + SlotWords * (batch.hashes[k + 2 * pair] >> shift);
      const std::uint64_t* high = slots + SlotWords * (batch.hashes[k + 2 * pair + 1] >> shift);
      __m512i held =
          _mm512_inserti64x4(_mm512_castsi256_si512(_mm256_maskz_loadu_epi64(SlotLanes, low)),
                             _mm256_maskz_loadu_epi64(SlotLanes, high), 1);
      __m512i expected = _mm512_permutex2var_epi64(heads[pair / 2], pairs[pair], wanted);
      __mmask8 differ =
          _mm512_mask_cmpneq_epi64_mask(ComparedLanes, _mm512_and_si512(held, heldMask), expected);
      mismatches |= std::uint32_t{differ} << (8 * pair);
    }
    known |= (AllEqual(mismatches) & lanes) << at;
  }
  return known;
}

#undef WW_FIRST_SLOTS_TARGET

}  // namespace
#endif

std::uint64_t DistinctWords::KnownInFirstSlots([[maybe_unused]] const WordBatch& batch,
                                               [[maybe_unused]] std::size_t first,
                                               [[maybe_unused]] std::size_t count) const {
#if defined(__x86_64__)
  static_assert(sizeof(Slot) == 24 && offsetof(Slot, second) == 8 &&
                offsetof(Slot, idPlusOne) == 16 && offsetof(Slot, size) == 20 &&
                offsetof(Slot, status) == 21);
  return KnownInFirstSlotsOf(reinterpret_cast<const std::uint64_t*>(slots_.data()), shift_, batch,
                             first, count);
#else
  return 0;  // never asked: no processor here has the instructions
#endif
}

}  // namespace lexicon
