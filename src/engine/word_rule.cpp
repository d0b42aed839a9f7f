// The ASCII and Unicode word rules: words where an apostrophe counts only between letters, and
// for Unicode the letters and compared text of UTF-8, through utf8proc.
#include "engine/word_rule.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::detail {
namespace {

enum class Kind : std::uint8_t { Other, Letter, Mark, Apostrophe };

struct Character {
  Kind kind = Kind::Other;
  std::size_t length = 1;
};

constexpr std::array<Kind, 128> AsciiKinds = [] {
  std::array<Kind, 128> kinds{};
  for (int c = 0; c < 128; ++c)
    if (IsAsciiLetter(static_cast<std::uint8_t>(c))) kinds[c] = Kind::Letter;
  kinds['\''] = Kind::Apostrophe;
  return kinds;
}();

constexpr utf8proc_int32_t RightSingleQuote = 0x2019;
constexpr std::size_t MaxContinuationBytes = 3;

bool IsMarkCategory(utf8proc_category_t category) {
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

Kind KindOf(utf8proc_int32_t code) {
  if (code == RightSingleQuote) return Kind::Apostrophe;
  utf8proc_category_t category = utf8proc_category(code);
  if (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) return Kind::Letter;
  return IsMarkCategory(category) ? Kind::Mark : Kind::Other;
}

Character AsciiAt(const std::uint8_t* at, const std::uint8_t*) {
  return {*at < 0x80 ? AsciiKinds[*at] : Kind::Other, 1};
}

// Bytes below 0x80 by the table; only the others are decoded. A byte that starts no
// well-formed character (a stray continuation, an overlong form, a surrogate, a truncated
// sequence) is a one-byte separator.
Character UnicodeAt(const std::uint8_t* at, const std::uint8_t* end) {
  if (*at < 0x80) return {AsciiKinds[*at], 1};
  utf8proc_int32_t code;
  utf8proc_ssize_t length = utf8proc_iterate(at, end - at, &code);
  if (length < 0) return {};
  return {KindOf(code), static_cast<std::size_t>(length)};
}

// The kinds of the code points below this, each asked of utf8proc once (0: not yet, else the
// kind and 1): the punctuation, spaces and symbols of prose are all among them. Atomic, as parts
// are split at once.
constexpr utf8proc_int32_t KnownKindCodes = 0x3000;
std::array<std::atomic<std::uint8_t>, KnownKindCodes> knownKinds;

bool IsContinuation(std::uint8_t c) {
  return (c & 0xC0) == 0x80;
}

// UnicodeAt, for a character of two or three bytes below KnownKindCodes by the kinds held.
Character UnicodeAtHeld(const std::uint8_t* at, const std::uint8_t* end) {
  utf8proc_int32_t code;
  std::size_t length;
  if (*at >= 0xC2 && *at <= 0xDF && end - at >= 2 && IsContinuation(at[1])) {
    code = ((at[0] & 0x1F) << 6) | (at[1] & 0x3F);
    length = 2;
  } else if (*at >= 0xE0 && *at <= 0xE2 && end - at >= 3 && IsContinuation(at[1]) &&
             IsContinuation(at[2]) && (*at != 0xE0 || at[1] >= 0xA0)) {  // not overlong
    code = ((at[0] & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F);
    length = 3;
  } else {
    return UnicodeAt(at, end);
  }
  std::uint8_t held = knownKinds[code].load(std::memory_order_relaxed);
  if (held == 0) {
    held = static_cast<std::uint8_t>(static_cast<std::uint8_t>(KindOf(code)) + 1);
    knownKinds[code].store(held, std::memory_order_relaxed);
  }
  return {static_cast<Kind>(held - 1), length};
}

using Reader = Character (*)(const std::uint8_t*, const std::uint8_t*);

// Words of the bytes [begin, end), read by At.
template <Reader At>
struct Scanner {
  const std::uint8_t* begin;
  const std::uint8_t* end;

  bool LetterAt(const std::uint8_t* at) const {
    return at < end && At(at, end).kind == Kind::Letter;
  }

  // Whether the character that ends at at is a letter or a mark: what an apostrophe needs before
  // it to be inside a word.
  bool WordCharacterBefore(const std::uint8_t* at) const {
    if (at == begin) return false;
    const std::uint8_t* lead = at - 1;
    while (lead > begin && at - lead < 4 && (*lead & 0xC0) == 0x80) --lead;
    Character c = At(lead, at);
    return lead + c.length == at && (c.kind == Kind::Letter || c.kind == Kind::Mark);
  }

  // The end of the word that goes on at at (whose earlier characters are the word's).
  const std::uint8_t* RunEnd(const std::uint8_t* at) const {
    while (at < end) {
      while (at < end && *at < 0x80 && AsciiKinds[*at] == Kind::Letter) ++at;
      if (at == end) break;
      Character c = At(at, end);
      if (c.kind == Kind::Letter || c.kind == Kind::Mark ||
          (c.kind == Kind::Apostrophe && LetterAt(at + c.length)))
        at += c.length;
      else
        break;
    }
    return at;
  }

  // The first word starting at or after at that no earlier byte belongs to.
  WordSpan First(const std::uint8_t* at) const {
    while (at < end) {
      // No ASCII byte but a letter starts a word.
      while (at < end && *at < 0x80 && AsciiKinds[*at] != Kind::Letter) ++at;
      if (at == end) break;
      Character c = At(at, end);
      if (c.kind == Kind::Letter || c.kind == Kind::Mark)
        return {Offset(at), static_cast<std::size_t>(RunEnd(at) - at)};
      at += c.length;
    }
    return {Offset(end), 0};
  }

  // Whether the apostrophe at at lies between a word's characters.
  bool InnerApostropheAt(const std::uint8_t* at) const {
    if (at >= end) return false;
    Character c = At(at, end);
    return c.kind == Kind::Apostrophe && WordCharacterBefore(at) && LetterAt(at + c.length);
  }

  std::size_t Offset(const std::uint8_t* at) const { return static_cast<std::size_t>(at - begin); }
};

template <Reader At>
Scanner<At> ScannerOf(std::string_view text) {
  auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return {bytes, bytes + text.size()};
}

template <Reader At>
std::size_t WordEndWith(std::string_view text, std::size_t from) {
  if (from >= text.size()) return from;
  Scanner<At> scan = ScannerOf<At>(text);
  const std::uint8_t* at = scan.begin + from;
  if (At(at, scan.end).kind == Kind::Apostrophe && !scan.InnerApostropheAt(at)) return from;
  return scan.Offset(scan.RunEnd(at));
}

template <Reader At>
std::size_t NextWordStartWith(std::string_view text, std::size_t from) {
  if (from >= text.size()) return text.size();
  Scanner<At> scan = ScannerOf<At>(text);
  if (scan.InnerApostropheAt(scan.begin + from)) return from;
  return scan.First(scan.begin + from).start;
}

template <Reader At>
WordSpan FirstWordWith(std::string_view text, std::size_t from, std::size_t to) {
  Scanner<At> scan = ScannerOf<At>(text.substr(0, to));
  return scan.First(scan.begin + from);
}

template <Reader At>
bool IsWholeWordWith(std::string_view word) {
  return !word.empty() && WordEndWith<At>(word, 0) == word.size();
}

// Compared text: whole characters appended while they fit.
struct ComparedOutput {
  char* into;
  std::size_t size = 0;
  bool full = false;

  void Append(const std::uint8_t* bytes, std::size_t length) {
    if (full || size + length > WordTextCapacity) {
      full = true;
      return;
    }
    for (std::size_t k = 0; k < length; ++k) into[size++] = static_cast<char>(bytes[k]);
  }

  // Appends UTF-8 text character by character.
  void AppendCharacters(const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t at = 0; at < length && !full;) {
      std::size_t n = 1;
      while (at + n < length && (bytes[at + n] & 0xC0) == 0x80) ++n;
      Append(bytes + at, n);
      at += n;
    }
  }
};

// A character takes at most 4 bytes and composition joins at most 4 code points into one, so
// this many bytes of a word give at least WordTextCapacity bytes of compared text.
constexpr std::size_t ComparedInputWindow = 4 * 4 * WordTextCapacity;

bool IsHangulJamoTail(utf8proc_int32_t code) {
  return (code >= 0x1160 && code <= 0x11FF) || (code >= 0xD7B0 && code <= 0xD7FF);
}

// Whether normalizing leaves the code point as it is beside any neighbour: no canonical
// decomposition (a Hangul syllable's comes back whole), no mark, no combining class, and never
// the second part of a composition (every such part is a mark or a Hangul vowel or final jamo).
bool IsNormalizationInert(utf8proc_int32_t code) {
  if (code >= 0xAC00 && code <= 0xD7A3) return true;
  const utf8proc_property_t* property = utf8proc_get_property(code);
  bool canonical = property->decomp_seqindex != UINT16_MAX && property->decomp_type == 0;
  return !canonical && property->combining_class == 0 &&
         !IsMarkCategory(static_cast<utf8proc_category_t>(property->category)) &&
         !IsHangulJamoTail(code);
}

// Whether the character at at composes with nothing before it, nor is reordered with it: a
// place where normalizing may cut a word. Every second part of a composition is a mark or a
// Hangul vowel or final jamo.
bool IsNormalizationCut(const std::uint8_t* at, const std::uint8_t* end) {
  if (*at < 0x80) return true;
  utf8proc_int32_t code;
  if (utf8proc_iterate(at, end - at, &code) < 0) return true;  // kept as a byte, alone
  return !IsHangulJamoTail(code) && !IsMarkCategory(utf8proc_category(code)) &&
         utf8proc_get_property(code)->combining_class == 0;
}

// The bytes of the word that decide its compared text: all of a short word, else up to the first
// normalization cut after ComparedInputWindow.
std::string_view ComparedInput(std::string_view word) {
  if (word.size() <= ComparedInputWindow) return word;
  auto* bytes = reinterpret_cast<const std::uint8_t*>(word.data());
  for (std::size_t at = ComparedInputWindow; at < word.size(); ++at)
    if ((bytes[at] & 0xC0) != 0x80 && IsNormalizationCut(bytes + at, bytes + word.size()))
      return word.substr(0, at);
  return word;
}

utf8proc_int32_t ComparedCharacter(utf8proc_int32_t code) {
  return code == RightSingleQuote ? '\'' : utf8proc_toupper(code);
}

// The ligature œ is compared as the two letters it joins: French word lists of one byte a
// letter (Debian's, aspell's) spell cœur "coeur", and texts spell it either way.
constexpr utf8proc_int32_t SmallLigatureOe = 0x0153, CapitalLigatureOe = 0x0152;

bool IsLigatureOe(utf8proc_int32_t code) {
  return code == SmallLigatureOe || code == CapitalLigatureOe;
}

constexpr utf8proc_option_t DecomposeOptions =
    static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STABLE);
constexpr utf8proc_option_t ComposeOptions =
    static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE);

// Well-formed UTF-8 decomposed (so every spelling meets), upper-cased, then composed again.
void AppendNormalized(std::string_view text, ComparedOutput& out) {
  std::array<utf8proc_int32_t, 2 * ComparedInputWindow> local;
  std::vector<utf8proc_int32_t> large;
  utf8proc_int32_t* codes = local.data();
  auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto size = static_cast<utf8proc_ssize_t>(text.size());
  utf8proc_ssize_t count = utf8proc_decompose(bytes, size, codes, local.size(), DecomposeOptions);
  if (count > static_cast<utf8proc_ssize_t>(local.size())) {
    large.resize(count);
    codes = large.data();
    count = utf8proc_decompose(bytes, size, codes, count, DecomposeOptions);
  }
  if (count < 0) return out.AppendCharacters(bytes, text.size());  // not expected: text is valid
  std::vector<utf8proc_int32_t> unfolded;
  if (std::any_of(codes, codes + count, IsLigatureOe)) {
    for (utf8proc_ssize_t k = 0; k < count; ++k) {
      if (IsLigatureOe(codes[k])) unfolded.push_back('O');
      unfolded.push_back(IsLigatureOe(codes[k]) ? 'E' : codes[k]);
    }
    unfolded.push_back(0);  // room for utf8proc_reencode's terminator
    codes = unfolded.data();
    count = static_cast<utf8proc_ssize_t>(unfolded.size() - 1);
  }
  for (utf8proc_ssize_t k = 0; k < count; ++k) codes[k] = ComparedCharacter(codes[k]);
  utf8proc_ssize_t length = utf8proc_reencode(codes, count, ComposeOptions);
  if (length < 0) return;
  out.AppendCharacters(reinterpret_cast<const std::uint8_t*>(codes), length);
}

// The compared text when every character is inert, as is, and its upper case too: then
// normalizing changes nothing and each character is final as it comes. False when one is not.
bool AppendInert(std::string_view word, ComparedOutput& out) {
  auto* at = reinterpret_cast<const std::uint8_t*>(word.data());
  auto* end = at + word.size();
  while (at < end && !out.full) {
    utf8proc_int32_t code;
    utf8proc_ssize_t length = utf8proc_iterate(at, end - at, &code);
    if (length < 0) {
      out.Append(at++, 1);  // a byte that is no character, as it is
      continue;
    }
    if (IsLigatureOe(code)) {
      // O, then E: a mark after it may compose with the E.
      if (at + length < end && !IsNormalizationCut(at + length, end)) return false;
      out.Append(reinterpret_cast<const std::uint8_t*>("OE"), 2);
      at += length;
      continue;
    }
    utf8proc_int32_t compared = ComparedCharacter(code);
    if (!IsNormalizationInert(code) || !IsNormalizationInert(compared)) return false;
    std::uint8_t bytes[4];
    out.Append(bytes, static_cast<std::size_t>(utf8proc_encode_char(compared, bytes)));
    at += length;
  }
  return true;
}

bool StartsAscii(std::string_view word) {
  std::size_t probe = word.size() < WordTextCapacity + 1 ? word.size() : WordTextCapacity + 1;
  for (std::size_t k = 0; k < probe; ++k)
    if (static_cast<std::uint8_t>(word[k]) >= 0x80) return false;
  return true;
}

}  // namespace

std::uint64_t WordCharacterBytes(std::string_view text, std::size_t from, std::size_t base,
                                 std::uint64_t high) {
  auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::uint8_t* end = bytes + text.size();
  while (high != 0) {
    std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(high));
    // A well-formed character starts at the nearest byte that is no continuation byte, at
    // most three before: what the rule's scan from from reads there.
    std::size_t lead = at;
    while (lead > from && at - lead < MaxContinuationBytes && IsContinuation(bytes[lead])) --lead;
    Character c = UnicodeAtHeld(bytes + lead, end);
    std::size_t after = lead + c.length > at ? lead + c.length : at + 1;
    std::uint64_t span =
        after - base >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (after - base)) - 1;
    span &= ~std::uint64_t{0} << (at - base);  // the character's bytes from at, in the window
    // A word character sends the window to the rule's scan, which reads the rest of it anyway.
    if (lead + c.length > at && c.kind != Kind::Other) return high;
    high &= ~span;
  }
  return 0;
}

std::size_t InnerWordEnd(const WordRule& rule, std::string_view text, std::size_t from) {
  if (rule.kind == WordRuleKind::Unicode) return WordEndWith<UnicodeAt>(text, from);
  return WordEndWith<AsciiAt>(text, from);
}

std::size_t InnerNextWordStart(const WordRule& rule, std::string_view text, std::size_t from) {
  if (rule.kind == WordRuleKind::Unicode) return NextWordStartWith<UnicodeAt>(text, from);
  return NextWordStartWith<AsciiAt>(text, from);
}

WordSpan FirstWordIn(const WordRule& rule, std::string_view text, std::size_t from,
                     std::size_t to) {
  if (rule.kind == WordRuleKind::Unicode) return FirstWordWith<UnicodeAt>(text, from, to);
  return FirstWordWith<AsciiAt>(text, from, to);
}

bool InnerIsWholeWord(const WordRule& rule, std::string_view word) {
  if (rule.kind == WordRuleKind::Unicode) return IsWholeWordWith<UnicodeAt>(word);
  return IsWholeWordWith<AsciiAt>(word);
}

// An ASCII start that fills the capacity composes with nothing after it: the byte rule's text.
std::size_t InnerComparedTextOf(const WordRule&, std::string_view word, char* into) {
  if (StartsAscii(word))
    return ComparedTextOf(reinterpret_cast<const std::uint8_t*>(word.data()), word.size(), into);
  ComparedOutput inert{into};
  if (AppendInert(word, inert)) return inert.size;
  std::string_view input = ComparedInput(word);
  ComparedOutput out{into};
  auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  auto* end = bytes + input.size();
  for (const std::uint8_t* at = bytes; at < end && !out.full;) {
    const std::uint8_t* valid = at;
    utf8proc_int32_t code;
    for (utf8proc_ssize_t n; valid < end && (n = utf8proc_iterate(valid, end - valid, &code)) > 0;)
      valid += n;
    if (valid > at)
      AppendNormalized({reinterpret_cast<const char*>(at), static_cast<std::size_t>(valid - at)},
                       out);
    if (valid < end) out.Append(valid++, 1);  // a byte that is no character, as it is
    at = valid;
  }
  return out.size;
}

}  // namespace engine::detail
