// A tokenizer after HTML's own states, reduced to what decides prose: data, tags with their
// attributes, comments, declarations, processing instructions and raw-text elements.
#include "markup/html_filter.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "markup/characters.h"
#include "markup/range_list.h"

namespace markup {
namespace {

// TagNameAt counts this in bytes but steps by whole characters, so a name whose last character
// starts at byte 31 can end up to three bytes past it.
constexpr std::size_t MaxTagName = 32;     // longer names are compared by their first characters
constexpr std::size_t MaxEntityName = 32;  // the longest named entity is 31 bytes

constexpr std::array<std::string_view, 4> ReadAttributes = {"alt", "title", "placeholder",
                                                            "aria-label"};
constexpr std::array<std::string_view, 6> CodeElements = {"code", "pre", "kbd",
                                                          "samp", "tt",  "var"};
constexpr std::array<std::string_view, 2> RawTextElements = {"script", "style"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names)
    if (EqualsIgnoringCase(known, name)) return true;
  return false;
}

// Bytes from 0x80 up count too, so a name may hold non-ASCII characters. TagNameAt uses this to
// find where a name stops, EndTagOf to see that it does stop.
bool IsNameByte(char c) {
  return IsAsciiAlnum(c) || c == '-' || c == '_' || c == ':' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The end of the entity at text[at] ('&'), or `at` when it is none: &name; &#233; &#xE9;
std::size_t EntityEnd(std::string_view text, std::size_t at, std::size_t end) {
  // Returning `at` can mean "none" because a real entity ends past it. For "&#xE9;" at 0 the
  // digits start at 3 and stop at 5, the semicolon is there, and the result is 6. "&#;" and "&#x;"
  // have no digits and are none.
  std::size_t i = at + 1;
  if (i < end && text[i] == '#') {
    ++i;
    bool hex = i < end && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    std::size_t digits = i;
    while (i < end &&
           (hex ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0 : IsAsciiDigit(text[i])))
      ++i;
    return (i > digits && i < end && text[i] == ';') ? i + 1 : at;
  }
  // The semicolon is required, so "AT&T" stays text. The length limit keeps a long run of letters
  // after '&' from being read to its end.
  std::size_t name = i;
  while (i < end && i - name <= MaxEntityName && IsAsciiAlnum(text[i])) ++i;
  bool named = i > name && IsAsciiLetter(text[name]) && i < end && text[i] == ';';
  return named ? i + 1 : at;
}

// Keeps text[start, end) but for its entities.
void KeepWithoutEntities(std::string_view text, std::size_t start, std::size_t end,
                         std::vector<Range>& out) {
  std::size_t keepFrom = start;
  // Cut at the end only, so offsets found here are offsets in text as well.
  std::string_view scanned = text.substr(0, end);
  for (std::size_t at = start; (at = scanned.find('&', at)) != std::string_view::npos;) {
    std::size_t entityEnd = EntityEnd(text, at, end);
    if (entityEnd == at) {
      // A bare '&' stays in the range being gathered, since keepFrom does not move. Going on one
      // byte later still finds the entity in "&&amp;".
      ++at;
      continue;
    }
    Keep(out, keepFrom, at);
    keepFrom = at = entityEnd;
  }
  Keep(out, keepFrom, end);
}

// Offset just past `terminator` at or after `from`, or `end`.
std::size_t PastTerminator(std::string_view text, std::size_t from, std::size_t end,
                           std::string_view terminator) {
  // `from` may lie past `end` when the window stops inside an opener such as "<!--"; find then
  // finds nothing and the result is `end`.
  std::size_t found = text.substr(0, end).find(terminator, from);
  return found == std::string_view::npos ? end : found + terminator.size();
}

// Offset of the end tag </name at or after `from` (any case), or `end`.
std::size_t EndTagOf(std::string_view text, std::size_t from, std::size_t end,
                     std::string_view name) {
  for (std::size_t at = from; (at = text.substr(0, end).find("</", at)) != std::string_view::npos;
       ++at) {
    if (StartsWithIgnoringCase(text.substr(0, end), at + 2, name)) {
      std::size_t after = at + 2 + name.size();
      // The name must stop here: "</scripts>" does not end a script element.
      if (after >= end || !IsNameByte(text[after])) return at;
    }
  }
  return end;
}

struct Tag {
  std::string_view name;  // as written
  bool closing = false;
  std::size_t end = 0;  // just past '>'
};

// Reads a tag's attributes, keeping the values of the read ones when `out` is given; returns
// the offset past '>'.
std::size_t ReadAttributesOfTag(std::string_view text, std::size_t at, std::size_t end,
                                std::vector<Range>* out) {
  while (at < end) {
    while (at < end && (IsAsciiSpace(text[at]) || text[at] == '/')) ++at;
    if (at >= end) return end;
    if (text[at] == '>') return at + 1;
    std::size_t nameStart = at;
    while (at < end && !IsAsciiSpace(text[at]) && text[at] != '>' && text[at] != '=' &&
           (text[at] != '/' || at == nameStart))
      ++at;
    std::string_view name = text.substr(nameStart, at - nameStart);
    while (at < end && IsAsciiSpace(text[at])) ++at;
    // An attribute without a value. `at` is already on the next name, a slash, '>' or the end,
    // which the loop's top sorts out.
    if (at >= end || text[at] != '=') continue;
    ++at;
    while (at < end && IsAsciiSpace(text[at])) ++at;
    std::size_t valueStart = at, valueEnd = at;
    // Inside quotes a '>' does not end the tag, as in alt="a > b". Without its closing quote the
    // value runs to `end`.
    if (at < end && (text[at] == '"' || text[at] == '\'')) {
      char quote = text[at];
      valueStart = at + 1;
      std::size_t close = text.substr(0, end).find(quote, valueStart);
      valueEnd = close == std::string_view::npos ? end : close;
      at = close == std::string_view::npos ? end : close + 1;
    } else {
      while (at < end && !IsAsciiSpace(text[at]) && text[at] != '>') ++at;
      valueEnd = at;
    }
    if (out != nullptr && Among(ReadAttributes, name))
      KeepWithoutEntities(text, valueStart, valueEnd, *out);
  }
  return end;
}

}  // namespace

// Among ignores case, so names can be passed as written.
bool IsCodeElement(std::string_view lowerName) {
  return Among(CodeElements, lowerName);
}

// Expects '<' at `at` without checking it. The result is empty unless a letter follows "<" or
// "</", and its size tells the caller where the attributes begin.
std::string_view TagNameAt(std::string_view text, std::size_t at, std::size_t end, bool& closing) {
  std::size_t i = at + 1;
  closing = i < end && text[i] == '/';
  if (closing) ++i;
  if (i >= end || !IsAsciiLetter(text[i])) return {};
  std::size_t start = i;
  while (i < end && IsNameByte(text[i]) && i - start < MaxTagName) i = CharEnd(text, i, end);
  return text.substr(start, i - start);
}

void KeepHtmlProse(std::string_view text, Range window, std::vector<Range>& out) {
  const std::size_t end = window.end;
  std::size_t codeDepth = 0;  // open code elements: their text is not prose
  std::size_t textFrom = window.start;
  // Called before codeDepth changes and before textFrom moves on, so the text is judged by the
  // depth it stood in.
  auto keepText = [&](std::size_t upTo) {
    if (codeDepth == 0) KeepWithoutEntities(text, textFrom, upTo, out);
  };
  std::size_t at = window.start;
  // In "Hi <b>x</b>" the text [0, 3) is kept at "<b>", then [6, 7) at "</b>".
  while (at < end) {
    std::size_t lt = text.substr(0, end).find('<', at);
    if (lt == std::string_view::npos) break;
    std::size_t next = lt + 1;
    bool closing = false;
    std::string_view name = TagNameAt(text, lt, end, closing);
    // The longer openers are tested first: taken as a plain "<!", a comment would end at the first
    // '>' inside it.
    if (text.substr(lt, 4) == "<!--") {
      next = PastTerminator(text, lt + 4, end, "-->");
    } else if (text.substr(lt, 9) == "<![CDATA[") {
      next = PastTerminator(text, lt + 9, end, "]]>");
    } else if (text.substr(lt, 2) == "<!" || text.substr(lt, 2) == "<?") {
      next = PastTerminator(text, lt + 2, end, ">");
    } else if (!name.empty() && closing) {
      next = PastTerminator(text, lt, end, ">");
      // The depth does not tell elements apart: "<pre><code>" makes 2, and two end tags of any
      // code elements bring it back to 0.
      if (IsCodeElement(name) && codeDepth > 0) {
        keepText(lt);
        --codeDepth;
        textFrom = at = next;
        continue;
      }
    } else if (!name.empty()) {
      // The text before the tag is kept ahead of its attribute values, so ranges are added in text
      // order.
      keepText(lt);
      // The depth is still the one outside this tag, so the title of an outermost code element is
      // kept, while attributes of tags within it are not.
      next = ReadAttributesOfTag(text, lt + 1 + name.size(), end, codeDepth == 0 ? &out : nullptr);
      // A '<' in a script must not be read as a tag, so everything through the end tag is skipped,
      // or the rest of the window when there is none.
      if (Among(RawTextElements, name))
        next = PastTerminator(text, EndTagOf(text, next, end, name), end, ">");
      bool selfClosing = next >= 2 && text[next - 2] == '/';
      if (IsCodeElement(name) && !selfClosing) ++codeDepth;
      textFrom = at = next;
      continue;
    } else {
      // textFrom stays, so "a < b" is kept in one piece.
      at = next;  // a lone '<' is text
      continue;
    }
    keepText(lt);
    textFrom = at = next;
  }
  // The text after the last tag; nothing is kept if a code element is still open.
  keepText(end);
}

}  // namespace markup
