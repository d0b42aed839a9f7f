// The string order of the distinct words, and the batch's known words found eight at a time.
#include "engine/lexicon/distinct_words.h"

// GCC 12's AVX-512 headers start some results from an undefined vector, which it then warns of.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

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

std::uint64_t DistinctWords::KnownInFirstSlots(const WordBatch& batch, std::size_t first,
                                               std::size_t count) const {
  static_assert(sizeof(Slot) == 24 && offsetof(Slot, second) == 8 &&
                offsetof(Slot, idPlusOne) == 16 && offsetof(Slot, size) == 20 &&
                offsetof(Slot, status) == 21);
  constexpr std::size_t Lanes = 8;
  const auto* base = reinterpret_cast<const long long*>(slots_.data());
  const __m512i firsts = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i seconds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
  // A slot's third eight bytes: its id, then its word's size and status.
  const __m512i sizeAndStatus = _mm512_set1_epi64(0xFFFF00000000ll);
  const __m512i shift = _mm512_set1_epi64(shift_);
  std::uint64_t known = 0;
  for (std::size_t at = 0; at < count; at += Lanes) {
    std::size_t k = first + at;
    __mmask8 lanes = count - at >= Lanes ? 0xFF : static_cast<__mmask8>((1u << (count - at)) - 1);
    __m512i forms = _mm512_cvtepu32_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(batch.forms + k)));
    lanes = _mm512_mask_test_epi64_mask(lanes, forms, _mm512_set1_epi64(WordBatch::HeadIsText));
    __m512i slot = _mm512_srlv_epi64(_mm512_loadu_si512(batch.hashes + k), shift);
    __m512i index = _mm512_add_epi64(slot, _mm512_add_epi64(slot, slot));  // a slot is 3 * 8 bytes
    const __m512i zero = _mm512_setzero_si512();
    __m512i heldFirst = _mm512_mask_i64gather_epi64(zero, lanes, index, base, 8);
    __m512i heldSecond = _mm512_mask_i64gather_epi64(zero, lanes, index, base + 1, 8);
    __m512i heldRest = _mm512_mask_i64gather_epi64(zero, lanes, index, base + 2, 8);
    __m512i lowHeads = _mm512_loadu_si512(batch.heads + k);
    __m512i highHeads = _mm512_loadu_si512(batch.heads + k + Lanes / 2);
    __m512i wanted =
        _mm512_or_si512(_mm512_slli_epi64(_mm512_cvtepu32_epi64(_mm256_loadu_si256(
                                              reinterpret_cast<const __m256i*>(batch.lengths + k))),
                                          32),
                        _mm512_set1_epi64(static_cast<long long>(WordStatus::Known) << 40));
    lanes = _mm512_mask_cmpeq_epi64_mask(lanes, heldFirst,
                                         _mm512_permutex2var_epi64(lowHeads, firsts, highHeads));
    lanes = _mm512_mask_cmpeq_epi64_mask(lanes, heldSecond,
                                         _mm512_permutex2var_epi64(lowHeads, seconds, highHeads));
    lanes = _mm512_mask_cmpeq_epi64_mask(lanes, _mm512_and_si512(heldRest, sizeAndStatus), wanted);
    known |= std::uint64_t{lanes} << at;
  }
  return known;
}

}  // namespace lexicon
