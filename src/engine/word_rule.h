// What a word is: the one place that finds words in bytes and forms the text they are compared
// by. Every reader of words (the word table, the lister, the pipe, the dictionary maker,
// personal lists, the viewer, the correction screen, the save) asks a rule for spans, so a new
// rule, or a filter that keeps markup out of the check, changes them all at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

// A run longer than this is recorded at this length; only the first WordTextCapacity bytes of
// a word are compared.
constexpr std::size_t WordLengthLimit = 254;
constexpr std::size_t WordTextCapacity = 80;

struct WordSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t End() const { return start + length; }
  friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// A word rule: which bytes make words, and how a word's compared text is formed.
struct WordRule {
  std::array<bool, 256> letters{};
  // Whether LetterMask may classify 64 bytes at once with the SIMD test of ByteLetters.
  bool asciiLetters = false;
};

// Letters A..Z, a..z and the apostrophe; every other byte separates words.
constexpr bool IsByteLetter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'';
}

inline constexpr WordRule ByteWordRule = [] {
  WordRule rule;
  for (int c = 0; c < 256; ++c) rule.letters[c] = IsByteLetter(static_cast<std::uint8_t>(c));
  rule.asciiLetters = true;
  return rule;
}();

// Byte a..z as A..Z, any other byte as it is.
constexpr std::uint8_t UpperCase(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// UpperCase of eight word letters at once, for a rule with asciiLetters: of A..Z, a..z and the
// apostrophe, bit 6 marks the letters, and clearing bit 5 of those upper-cases them.
constexpr std::uint64_t UpperCaseLetters(std::uint64_t eightLetters) {
  constexpr std::uint64_t CaseBits = 0x2020202020202020ull;
  return eightLetters & ~((eightLetters >> 1) & CaseBits);
}

// The length an occurrence records for a run of that many word letters.
constexpr std::size_t RecordedWordLength(std::size_t run) {
  return run < WordLengthLimit ? run : WordLengthLimit;
}

inline bool IsWordLetter(const WordRule& rule, std::uint8_t c) {
  return rule.letters[c];
}

// Where the run of word letters that includes from ends (from itself when it is no letter).
inline std::size_t WordEnd(const WordRule& rule, std::string_view text, std::size_t from) {
  while (from < text.size() && rule.letters[static_cast<std::uint8_t>(text[from])]) ++from;
  return from;
}

// The first word letter at or after from, or text.size().
inline std::size_t NextWordStart(const WordRule& rule, std::string_view text, std::size_t from) {
  while (from < text.size() && !rule.letters[static_cast<std::uint8_t>(text[from])]) ++from;
  return from;
}

// The byte ranges to check: ascending and disjoint. Words are found inside them only, so a
// word never runs across the edge of a range.
struct CheckedRanges {
  std::vector<WordSpan> ranges;
  bool whole = true;  // no filter: the whole text is checked
};
inline const CheckedRanges WholeText{};

// Calls take(span) for each maximal run of word letters in the checked ranges of text, in
// order; a span's length is the whole run (callers record RecordedWordLength of it).
template <typename Take>
void ForEachWord(const WordRule& rule, std::string_view text, const CheckedRanges& checked,
                 Take&& take) {
  auto inRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t p = NextWordStart(rule, text.substr(0, to), from); p < to;) {
      std::size_t end = WordEnd(rule, text.substr(0, to), p);
      take(WordSpan{p, end - p});
      p = NextWordStart(rule, text.substr(0, to), end);
    }
  };
  if (checked.whole) return inRange(0, text.size());
  for (const WordSpan& range : checked.ranges)
    inRange(range.start, std::min(range.End(), text.size()));
}

inline std::vector<WordSpan> WordSpans(const WordRule& rule, std::string_view text,
                                       const CheckedRanges& checked = WholeText) {
  std::vector<WordSpan> spans;
  ForEachWord(rule, text, checked, [&](WordSpan span) { spans.push_back(span); });
  return spans;
}

// The bytes a word is compared by: its first WordTextCapacity bytes, upper-cased; into holds
// WordTextCapacity bytes. Returns their count.
inline std::size_t ComparedTextOf(const std::uint8_t* word, std::size_t length, char* into) {
  std::size_t n = length < WordTextCapacity ? length : WordTextCapacity;
  for (std::size_t k = 0; k < n; ++k) into[k] = static_cast<char>(UpperCase(word[k]));
  return n;
}

inline std::string ComparedText(std::string_view word) {
  char text[WordTextCapacity];
  std::size_t n =
      ComparedTextOf(reinterpret_cast<const std::uint8_t*>(word.data()), word.size(), text);
  return std::string(text, n);
}

// Whether every byte of the word is a word letter (and there is one): a word the rule would
// find whole, as a dictionary line or a personal word must be.
inline bool IsWholeWord(const WordRule& rule, std::string_view word) {
  return !word.empty() && WordEnd(rule, word, 0) == word.size();
}

// Bit i: byte i of the 64 at from is a word letter. The fast path of the lister's splitter.
constexpr std::size_t LetterWindow = 64;
inline std::uint64_t LetterMask(const WordRule& rule, const std::uint8_t* from) {
#ifdef __SSE2__
  if (rule.asciiLetters) {
    const __m128i caseBit = _mm_set1_epi8(0x20), apostrophe = _mm_set1_epi8('\'');
    // (c | 0x20) - 'a' below 26, as a signed comparison after moving 'a' to -128.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(0x80 + 26));
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * part));
      __m128i folded = _mm_add_epi8(_mm_or_si128(bytes, caseBit), shift);
      __m128i letter =
          _mm_or_si128(_mm_cmplt_epi8(folded, limit), _mm_cmpeq_epi8(bytes, apostrophe));
      mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(letter))} << (16 * part);
    }
    return mask;
  }
#endif
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < LetterWindow; ++i) mask |= std::uint64_t{rule.letters[from[i]]} << i;
  return mask;
}

}  // namespace engine
