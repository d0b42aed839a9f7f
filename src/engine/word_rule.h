// What a word is: the one place that finds words in bytes and forms the text they are compared
// by. Every reader of words (the word table, the lister, the pipe, the dictionary maker,
// personal lists, the viewer, the correction screen, the save) asks a rule for spans, so a new
// rule, or a filter that keeps markup out of the check, changes them all at once. The byte rule
// is inline here; the ASCII and Unicode rules live in word_rule.cpp.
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

// Bytes: every byte in letters is a letter, the apostrophe included, wherever it stands (the PC
// screen's rule). AsciiInner: letters A..Z, a..z; an apostrophe only between two of them
// (non-UTF-8 locales and the tools). Unicode: UTF-8 letters (L*) and combining marks (M*); an
// apostrophe (U+0027 or U+2019) only between a letter or mark and a letter; bytes that are not
// part of a well-formed character separate words.
enum class WordRuleKind : std::uint8_t { Bytes, AsciiInner, Unicode };

// A word rule: which bytes make words, and how a word's compared text is formed.
struct WordRule {
  // Bytes: the letters. Other kinds: the bytes that are letters on their own (A..Z, a..z), which
  // IsWordLetter and LetterMask answer with; their words also depend on a byte's neighbours.
  std::array<bool, 256> letters{};
  // Whether LetterMask may classify 64 bytes at once with the SIMD test of ByteLetters.
  bool asciiLetters = false;
  WordRuleKind kind = WordRuleKind::Bytes;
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

constexpr bool IsAsciiLetter(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr WordRule AsciiLettersRule(WordRuleKind kind) {
  WordRule rule;
  for (int c = 0; c < 256; ++c) rule.letters[c] = IsAsciiLetter(static_cast<std::uint8_t>(c));
  rule.kind = kind;
  return rule;
}

inline constexpr WordRule AsciiWordRule = AsciiLettersRule(WordRuleKind::AsciiInner);
inline constexpr WordRule UnicodeWordRule = AsciiLettersRule(WordRuleKind::Unicode);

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

namespace detail {
// The ASCII and Unicode rules, out of line. Context: the bytes before from count as the word's.
std::size_t InnerWordEnd(const WordRule& rule, std::string_view text, std::size_t from);
std::size_t InnerNextWordStart(const WordRule& rule, std::string_view text, std::size_t from);
// The first word of text[from, to), reading nothing outside it; {to, 0} when there is none.
WordSpan FirstWordIn(const WordRule& rule, std::string_view text, std::size_t from, std::size_t to);
bool InnerIsWholeWord(const WordRule& rule, std::string_view word);
std::size_t InnerComparedTextOf(const WordRule& rule, std::string_view word, char* into);
// Of the bytes of 0x80 or more marked in high (bit i: text[base + i]), those that may be of a
// character the Unicode rule counts in a word (a letter, a mark, U+2019), read as the rule's scan
// from from reads them: those before the first such character are not, the rest all may be. The
// others (punctuation, spaces, symbols, bytes of no character) separate words as an ASCII blank
// does, so the words beside them need no slow path.
std::uint64_t WordCharacterBytes(std::string_view text, std::size_t from, std::size_t base,
                                 std::uint64_t high);
}  // namespace detail

// The Bytes kind's table loops, which WordEnd and NextWordStart below take for it.
inline std::size_t ByteWordEnd(const WordRule& rule, std::string_view text, std::size_t from) {
  while (from < text.size() && rule.letters[static_cast<std::uint8_t>(text[from])]) ++from;
  return from;
}

inline std::size_t ByteNextWordStart(const WordRule& rule, std::string_view text,
                                     std::size_t from) {
  while (from < text.size() && !rule.letters[static_cast<std::uint8_t>(text[from])]) ++from;
  return from;
}

// Where the word that includes from ends (from itself when from is in no word). The bytes
// before from are read as context: an apostrophe at from is inside a word after a letter.
inline std::size_t WordEnd(const WordRule& rule, std::string_view text, std::size_t from) {
  if (rule.kind == WordRuleKind::Bytes) return ByteWordEnd(rule, text, from);
  return detail::InnerWordEnd(rule, text, from);
}

// The first byte at or after from that is in a word, or text.size().
inline std::size_t NextWordStart(const WordRule& rule, std::string_view text, std::size_t from) {
  if (rule.kind == WordRuleKind::Bytes) return ByteNextWordStart(rule, text, from);
  return detail::InnerNextWordStart(rule, text, from);
}

// The byte ranges to check: ascending and disjoint. Words are found inside them only, so a
// word never runs across the edge of a range.
struct CheckedRanges {
  std::vector<WordSpan> ranges;
  bool whole = true;  // no filter: the whole text is checked
};
inline const CheckedRanges WholeText{};

template <typename Take>
void ForEachInnerWord(const WordRule& rule, std::string_view text, std::size_t from, std::size_t to,
                      Take&& take);

// Calls take(span) for each word (a maximal run of word letters) in the checked ranges of text,
// in order; a span's length is the whole run (callers record RecordedWordLength of it). What
// lies outside a range is no context: a range that starts at an apostrophe starts no word.
template <typename Take>
void ForEachWord(const WordRule& rule, std::string_view text, const CheckedRanges& checked,
                 Take&& take) {
  auto bytesInRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t p = ByteNextWordStart(rule, text.substr(0, to), from); p < to;) {
      std::size_t end = ByteWordEnd(rule, text.substr(0, to), p);
      take(WordSpan{p, end - p});
      p = ByteNextWordStart(rule, text.substr(0, to), end);
    }
  };
  auto innerInRange = [&](std::size_t from, std::size_t to) {
    ForEachInnerWord(rule, text, from, to, [&](std::size_t start, std::size_t length, bool) {
      take(WordSpan{start, length});
      return true;
    });
  };
  auto inRange = [&](std::size_t from, std::size_t to) {
    if (rule.kind == WordRuleKind::Bytes) return bytesInRange(from, to);
    innerInRange(from, to);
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

// The rule's compared text of a word; into holds WordTextCapacity bytes. Bytes and AsciiInner:
// as above. Unicode: the word decomposed (NFD), each code point upper-cased by its simple (one
// to one) mapping, so that the length stays near the word's (ß gives U+1E9E, not SS), U+2019
// read as U+0027, then composed (NFC): every spelling of a word meets. Cut after the last whole
// code point that fits in WordTextCapacity bytes (a combining mark may so lose its letter,
// alike for every spelling). Bytes that are no character are kept as they are.
inline std::size_t ComparedTextOf(const WordRule& rule, std::string_view word, char* into) {
  if (rule.kind != WordRuleKind::Unicode)
    return ComparedTextOf(reinterpret_cast<const std::uint8_t*>(word.data()), word.size(), into);
  return detail::InnerComparedTextOf(rule, word, into);
}

inline std::string ComparedText(const WordRule& rule, std::string_view word) {
  char text[WordTextCapacity];
  return std::string(text, ComparedTextOf(rule, word, text));
}

// Whether the rule finds the word whole (and it is not empty): as a dictionary line or a
// personal word must be.
inline bool IsWholeWord(const WordRule& rule, std::string_view word) {
  if (rule.kind != WordRuleKind::Bytes) return detail::InnerIsWholeWord(rule, word);
  return !word.empty() && ByteWordEnd(rule, word, 0) == word.size();
}

// Bit i: byte i of the 64 at from is a word letter. The fast path of the lister's splitter, for
// the Bytes kind: the other kinds' words need a byte's neighbours.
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

// Of the LetterWindow bytes at from: bit i marks byte i as an ASCII letter, an apostrophe, a byte
// of 0x80 or more. The ASCII and Unicode rules' splitter classifies a window at once with it.
struct WindowClasses {
  std::uint64_t letters = 0, apostrophes = 0, high = 0;
};

inline WindowClasses ClassifyWindow(const std::uint8_t* from) {
  WindowClasses classes;
#ifdef __SSE2__
  const __m128i caseBit = _mm_set1_epi8(0x20), apostrophe = _mm_set1_epi8('\'');
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
  const __m128i limit = _mm_set1_epi8(static_cast<char>(0x80 + 26));
  for (int part = 0; part < 4; ++part) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * part));
    __m128i folded = _mm_add_epi8(_mm_or_si128(bytes, caseBit), shift);
    auto bits = [part](__m128i set) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(set))} << (16 * part);
    };
    classes.letters |= bits(_mm_cmplt_epi8(folded, limit));
    classes.apostrophes |= bits(_mm_cmpeq_epi8(bytes, apostrophe));
    classes.high |= bits(bytes);
  }
#else
  for (std::size_t i = 0; i < LetterWindow; ++i) {
    classes.letters |= std::uint64_t{IsAsciiLetter(from[i])} << i;
    classes.apostrophes |= std::uint64_t{from[i] == '\''} << i;
    classes.high |= std::uint64_t{from[i] >= 0x80} << i;
  }
#endif
  return classes;
}

// Calls take(start, length, ascii) for the words of text[from, to) by an ASCII or Unicode rule,
// the very words detail::FirstWordIn finds one after another, until take returns false; ascii:
// the word is ASCII letters and apostrophes only. A window of bytes is classified at once and
// its words are runs of letters and the apostrophes between two of them. Under the Unicode rule
// a byte of 0x80 or more may be a letter or a mark: a word with one in the gap before it, or
// that ends at one (or at an apostrophe before one), is left to FirstWordIn, from the end of the
// last word taken until that word is passed, and the windows go on from there.
template <typename Take>
void ForEachInnerWord(const WordRule& rule, std::string_view text, std::size_t from, std::size_t to,
                      Take&& take) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const bool unicode = rule.kind == WordRuleKind::Unicode;
  const std::uint64_t all = ~std::uint64_t{0};
  std::size_t resume = from;  // after the last word taken: where FirstWordIn would go on
  std::size_t start = 0;      // of the word that goes on into the window, when inWord
  bool inWord = false, letterBefore = false;
  bool highInGap = false;       // a byte of 0x80 or more in [resume, base)
  bool highBeforeWord = false;  // one before the word that goes on, since resume
  for (std::size_t base = from; base < to;) {
    std::size_t left = to - base;
    WindowClasses classes;
    std::uint64_t valid = all;
    if (left >= LetterWindow) {
      classes = ClassifyWindow(bytes + base);
    } else {
      std::uint8_t tail[LetterWindow] = {};
      std::copy_n(bytes + base, left, tail);
      classes = ClassifyWindow(tail);
      valid = (std::uint64_t{1} << left) - 1;
    }
    std::uint64_t high = unicode ? classes.high & valid : 0;
    // Most bytes of 0x80 or more in prose are punctuation, which separates words as a blank does.
    if (high != 0) high = detail::WordCharacterBytes(text.substr(0, to), from, base, high);
    std::uint64_t highAfter =
        unicode && left > LetterWindow && bytes[base + LetterWindow] >= 0x80
            ? detail::WordCharacterBytes(text.substr(0, to), from, base + LetterWindow, 1)
            : 0;
    // A word that ends at one of these may go on under the rule.
    std::uint64_t goesOn = high | (classes.apostrophes & ((high >> 1) | (highAfter << 63)));
    const bool anyHigh = high != 0 || highAfter != 0 || highInGap;  // seldom, in most text
    std::uint64_t letters = classes.letters & valid;
    std::uint64_t letterAfter =
        left > LetterWindow && IsAsciiLetter(bytes[base + LetterWindow]) ? 1 : 0;
    std::uint64_t inner = classes.apostrophes & ((letters << 1) | (letterBefore ? 1 : 0)) &
                          ((letters >> 1) | (letterAfter << 63));
    // Where words start, and the first byte after each: they alternate, an end first when a
    // word goes on into the window.
    std::uint64_t word = letters | inner;
    std::uint64_t before = (word << 1) | (inWord ? 1 : 0);
    std::uint64_t starts = word & ~before, ends = ~word & before;
    auto next = [base](std::uint64_t& bits) {
      std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(bits));
      bits &= bits - 1;
      return at;
    };
    auto sinceResume = [&] { return resume > base ? all << (resume - base) : all; };
    auto goesOnAt = [&](std::size_t end) { return ((goesOn >> (end - base)) & 1) != 0; };
    std::size_t slowTo = 0;  // the end of a word the rule may find otherwise
    // One loop for the word that goes on into the window and the words that start in it: a
    // single call of take, which its caller's hashing is inlined into once.
    for (;;) {
      if (!inWord) {
        if (starts == 0) break;
        start = next(starts);
        inWord = true;
        highBeforeWord =
            anyHigh && (highInGap || (high & sinceResume() & ~(all << (start - base))) != 0);
      }
      if (ends == 0) break;  // it goes on in the next window
      std::size_t end = next(ends);
      inWord = false;
      if (highBeforeWord || (anyHigh && goesOnAt(end))) {
        slowTo = end;
        break;
      }
      resume = end;
      highInGap = false;
      if (!take(start, end - start, true)) return;
    }
    if (slowTo != 0) {
      while (resume < slowTo) {
        WordSpan found = detail::FirstWordIn(rule, text, resume, to);
        if (found.start >= to || !take(found.start, found.length, false)) return;
        resume = found.End();
      }
      base = resume;
      inWord = letterBefore = highInGap = false;
      continue;
    }
    highInGap = !inWord && anyHigh && (highInGap || (high & sinceResume()) != 0);
    letterBefore = (letters >> 63) != 0;
    base += LetterWindow;
  }
  // The words after the last with an ASCII letter, of other letters and marks only, if any.
  if (inWord ? !highBeforeWord : !highInGap) {
    if (inWord) take(start, to - start, true);
    return;
  }
  for (WordSpan found = detail::FirstWordIn(rule, text, resume, to);
       found.start < to && take(found.start, found.length, false);
       found = detail::FirstWordIn(rule, text, found.End(), to)) {
  }
}

}  // namespace engine
