// Where the address filter looks: the bytes every address holds one of, and the blanks that end
// the token around one, found many bytes at a time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace markup {

// How many bytes at a time anchors are looked for; a way the processor lacks reads bytes.
enum class AnchorSearch { Bytes, Sse2, Avx2, Avx512 };

// Anchors found in one pass, ascending.
constexpr std::size_t AnchorBatchSize = 256;
struct AnchorBatch {
  std::array<std::size_t, AnchorBatchSize> at;
  std::size_t count = 0;
};

// The anchors in [from, end), ascending, as many as the batch holds; returns where to go on:
// `end`, or past the last anchor when the batch is full. One pass keeps the search's masks and
// constants instead of starting again at every anchor. Anchors are a scheme's or a drive's colon,
// an e-mail's at sign, a path's slash or backslash and the dot of "www.": a blank-separated token
// that holds none of them is never an address. A colon before a blank and a slash after an ASCII
// letter or digit (other than at `from`) are none. Searched the fastest way the processor has, or
// `search` (or the fastest below it that the processor has).
std::size_t FindAnchors(std::string_view text, std::size_t from, std::size_t end,
                        AnchorBatch& batch);
std::size_t FindAnchors(std::string_view text, std::size_t from, std::size_t end,
                        AnchorBatch& batch, AnchorSearch search);

// The first anchor in [from, end), or end: one at a time, what the batches are held against.
std::size_t NextAnchor(std::string_view text, std::size_t from, std::size_t end,
                       AnchorSearch search);

// Blanks separate tokens: a space, '\t', '\n', '\v', '\f' or '\r'.
constexpr bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The start of the run of non-blanks that ends at `at`, no earlier than `floor`.
std::size_t PastBlankBefore(std::string_view text, std::size_t floor, std::size_t at);

// The first blank in [at, ceiling), or ceiling.
std::size_t NextBlank(std::string_view text, std::size_t at, std::size_t ceiling);

}  // namespace markup
