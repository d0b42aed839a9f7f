// The modes: choosing one by name or file name, and running its filter and the address filter.
#include "markup/markup.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "markup/filters.h"
#include "markup/html_filter.h"
#include "markup/range_list.h"
#include "markup/url_filter.h"

namespace markup {
namespace {

// Turns an option name or a file name into a mode, and a document into the byte ranges to check.
// The mode's filter first picks the prose ranges, and the address filter then runs over each of
// them, so both steps give offsets into the same text. Two modes depart from this: None skips the
// address step, and Nroff filters the whole source for addresses and intersects the result with
// the prose. The mode functions only read the constant tables, so no state is kept between calls.
struct NamedMode {
  std::string_view name;
  Mode mode;
};
// The first name of each mode is its canonical one.
constexpr NamedMode ModeNames[] = {
    {"none", Mode::None},
    {"text", Mode::Text},
    {"url", Mode::Text},
    {"plain", Mode::Text},
    {"markdown", Mode::Markdown},
    {"md", Mode::Markdown},
    {"commonmark", Mode::Markdown},
    {"html", Mode::Html},
    {"xhtml", Mode::Html},
    {"xml", Mode::Html},
    {"sgml", Mode::Html},
    {"tex", Mode::Tex},
    {"latex", Mode::Tex},
    {"email", Mode::Email},
    {"mail", Mode::Email},
    {"nroff", Mode::Nroff},
    {"troff", Mode::Nroff},
    {"groff", Mode::Nroff},
    {"man", Mode::Nroff},
};

// The suffix is stored without its dot and compared ignoring ASCII case, so README.MD matches
// "md".
struct Extension {
  std::string_view suffix;
  Mode mode;
};
constexpr Extension Extensions[] = {
    {"md", Mode::Markdown}, {"markdown", Mode::Markdown}, {"html", Mode::Html},
    {"htm", Mode::Html},    {"xhtml", Mode::Html},        {"xml", Mode::Html},
    {"tex", Mode::Tex},     {"ltx", Mode::Tex},           {"sty", Mode::Tex},
    {"latex", Mode::Tex},   {"eml", Mode::Email},         {"mbox", Mode::Email},
    {"man", Mode::Nroff},
};

// "1" to "9", alone or followed by letters: ls.1, perl.1p, File::Temp.3pm, ssl.8ssl.
bool IsManualSection(std::string_view suffix) {
  // The empty test comes first because suffix[0] and substr(1) need a character; a file name that
  // ends in a dot gives an empty suffix.
  if (suffix.empty() || suffix[0] < '1' || suffix[0] > '9') return false;
  for (char c : suffix.substr(1))
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

std::vector<Range> Prose(Mode mode, std::string_view text) {
  switch (mode) {
    case Mode::Markdown:
      return MarkdownProse(text);
    case Mode::Html:
      return HtmlProse(text);
    case Mode::Tex:
      return TexProse(text);
    case Mode::Email:
      return EmailProse(text);
    case Mode::Nroff:
      return NroffProse(text);
    case Mode::None:
    case Mode::Text:
      break;
  }
  // None and Text have no markup to remove, so the whole text is one range. Keep drops an empty
  // range, so an empty text gives an empty list.
  std::vector<Range> whole;
  Keep(whole, 0, text.size());
  return whole;
}

// The parts of prose that lie in kept too; both ascending and disjoint.
std::vector<Range> Within(const std::vector<Range>& prose, const std::vector<Range>& kept) {
  std::vector<Range> both;
  both.reserve(prose.size());
  // k only moves forward: a kept range that ends before this prose range cannot meet a later one.
  std::size_t k = 0;
  for (Range range : prose) {
    while (k < kept.size() && kept[k].end <= range.start) ++k;
    // j scans ahead while k stays, since one kept range can overlap several prose ranges. Prose
    // [0,4) [6,10) with kept [2,8) gives [2,4) and [6,8).
    for (std::size_t j = k; j < kept.size() && kept[j].start < range.end; ++j)
      Keep(both, std::max(range.start, kept[j].start), std::min(range.end, kept[j].end));
  }
  return both;
}

}  // namespace

std::vector<Range> HtmlProse(std::string_view text) {
  std::vector<Range> out;
  KeepHtmlProse(text, {0, text.size()}, out);
  return out;
}

std::vector<Range> CheckedRanges(Mode mode, std::string_view text) {
  std::vector<Range> prose = Prose(mode, text);
  if (mode == Mode::None) return prose;
  std::vector<Range> checked;
  // troff writes escapes inside addresses (https://example.org/a\-b): they are found in the
  // source's own blank-separated tokens, not in the pieces of prose between the escapes.
  if (mode == Mode::Nroff) {
    KeepWithoutAddresses(text, {0, text.size()}, checked);
    return Within(prose, checked);
  }
  checked.reserve(prose.size());
  for (Range range : prose) KeepWithoutAddresses(text, range, checked);
  return checked;
}

std::optional<Mode> ModeNamed(std::string_view name, std::string_view fileName) {
  // "auto" is no table entry and gives a mode for any file name; the default empty one ends as
  // Text.
  if (EqualsIgnoringCase(name, "auto")) return ModeForFileName(fileName);
  for (NamedMode named : ModeNames)
    if (EqualsIgnoringCase(name, named.name)) return named.mode;
  return std::nullopt;
}

Mode ModeForFileName(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  std::size_t dot = base.find_last_of('.');
  // A leading dot marks a hidden file, not an extension: ".md" is Text, "a.md" is Markdown.
  if (dot == std::string_view::npos || dot == 0) return Mode::Text;
  std::string_view suffix = base.substr(dot + 1);
  if (IsManualSection(suffix)) return Mode::Nroff;
  for (Extension extension : Extensions)
    if (EqualsIgnoringCase(suffix, extension.suffix)) return extension.mode;
  return Mode::Text;
}

std::string_view ModeName(Mode mode) {
  // The first match wins, so the table's order matters: Text gives "text", not "url" or "plain".
  for (NamedMode named : ModeNames)
    if (named.mode == mode) return named.name;
  return "text";
}

}  // namespace markup
