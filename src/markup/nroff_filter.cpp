// Manual page sources (man, mdoc, pod2man's output): text lines and the text of the font and
// heading macros, without request names, comments, macro definitions, examples, tables'
// formats and escapes.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "markup/characters.h"
#include "markup/filters.h"
#include "markup/range_list.h"

namespace markup {
namespace {

constexpr std::size_t MaxSizeDigits = 2;  // \s12

// Macros whose arguments are prose; every other request or macro line is left out whole.
constexpr std::string_view ProseMacros[] = {
    "SH", "SS", "B",  "I",  "BR", "RB", "IR", "RI", "BI", "IB", "SM", "SB", "IP", "TP",
    "TQ", "HP", "PP", "LP", "P",  "RS", "RE", "OP", "SY", "YS", "Sh", "Ss", "Nd", "Em",
    "Sy", "Dq", "Qq", "Sq", "Pq", "Op", "It", "Pp", "D1", "Sp", "Ip", "Ql", "No", "Tn"};

// Blocks left out from their opening request to their closing one.
struct Block {
  std::string_view open, close;
};
// ".." ends a definition: its request name is ".".
constexpr Block SkippedBlocks[] = {{"de", "."},  {"de1", "."}, {"am", "."},  {"am1", "."},
                                   {"ig", "."},  {"EQ", "EN"}, {"EX", "EE"}, {"Vb", "Ve"},
                                   {"PS", "PE"}, {"Bd", "Ed"}, {"[", "]"}};

bool IsProseMacro(std::string_view name) {
  for (std::string_view known : ProseMacros)
    if (known == name) return true;
  return false;
}

bool IsControl(char c) {
  return c == '.' || c == '\'';
}

// Escapes whose argument is a delimited string: \w'...', \h'...', \X'...' and the like.
bool TakesDelimitedArgument(char c) {
  return std::string_view("whvlLDoZXbxRSHNCAB").find(c) != std::string_view::npos;
}

// Escapes followed by a name: one character, (xx or [name].
bool TakesName(char c) {
  return std::string_view("fFgkmMnVY*$").find(c) != std::string_view::npos;
}

class NroffScanner {
 public:
  explicit NroffScanner(std::string_view text) : text_(text) {}

  std::vector<Range> Run() {
    std::size_t at = 0;
    while (at < text_.size()) {
      std::size_t lineEnd = LineEnd(text_, at);
      if (IsControl(text_[at]))
        at = ControlLineEnd(at, lineEnd);
      else {
        KeepEscaped(at, lineEnd);
        at = lineEnd;
      }
    }
    return std::move(out_);
  }

 private:
  // The request or macro name of the control line at `at`, with where its arguments start.
  std::string_view RequestName(std::size_t at, std::size_t lineEnd,
                               std::size_t& argumentsAt) const {
    std::size_t i = at + 1;
    while (i < lineEnd && (text_[i] == ' ' || text_[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < lineEnd && !IsAsciiSpace(text_[i]) && text_[i] != '\\') ++i;
    argumentsAt = i;
    return text_.substr(start, i - start);
  }

  // The offset past the block closed by the request `close`, or the end.
  std::size_t BlockEnd(std::size_t at, std::string_view close) const {
    for (; at < text_.size(); at = LineEnd(text_, at)) {
      std::size_t argumentsAt = 0;
      std::size_t lineEnd = LineEnd(text_, at);
      if (IsControl(text_[at]) && RequestName(at, lineEnd, argumentsAt) == close) return lineEnd;
    }
    return text_.size();
  }

  // A table: its options and format lines (up to one ending in '.') are left out.
  std::size_t TableEnd(std::size_t at) {
    for (; at < text_.size(); at = LineEnd(text_, at)) {
      std::string_view line = text_.substr(at, LineEnd(text_, at) - at);
      while (!line.empty() && IsAsciiSpace(line.back())) line.remove_suffix(1);
      if (line.ends_with('.')) break;
    }
    at = LineEnd(text_, at);
    while (at < text_.size()) {
      std::size_t lineEnd = LineEnd(text_, at);
      std::size_t argumentsAt = 0;
      if (IsControl(text_[at])) {
        std::string_view name = RequestName(at, lineEnd, argumentsAt);
        if (name == "TE") return lineEnd;
        if (name == "T&") return TableEnd(lineEnd);
      } else {
        KeepEscaped(at, lineEnd);
      }
      at = lineEnd;
    }
    return at;
  }

  std::size_t ControlLineEnd(std::size_t at, std::size_t lineEnd) {
    std::size_t argumentsAt = 0;
    std::string_view name = RequestName(at, lineEnd, argumentsAt);
    if (name == "TS") return TableEnd(lineEnd);
    for (Block block : SkippedBlocks)
      if (name == block.open) return BlockEnd(lineEnd, block.close);
    if (IsProseMacro(name)) KeepEscaped(argumentsAt, lineEnd);
    return lineEnd;
  }

  // Past a name after an escape: one character, (xx or [name].
  std::size_t NameEnd(std::size_t at, std::size_t end) const {
    if (at >= end) return end;
    if (text_[at] == '(') return std::min(end, CharEnd(text_, CharEnd(text_, at + 1, end), end));
    if (text_[at] == '[') return PastClosing(at + 1, end, ']');
    return CharEnd(text_, at, end);
  }

  std::size_t PastClosing(std::size_t at, std::size_t end, char close) const {
    std::size_t found = text_.substr(0, end).find(close, at);
    return found == std::string_view::npos ? end : found + 1;
  }

  // Past a string between two of the delimiter at `at`, which may be any character, one of
  // several bytes too: a cut inside it would split the character.
  std::size_t PastDelimited(std::size_t at, std::size_t end) const {
    std::string_view delimiter = CharAt(text_, at, end);
    std::size_t close = FindCharacter(text_, at + delimiter.size(), end, delimiter);
    return close == std::string_view::npos ? end : close + delimiter.size();
  }

  // \s-1 \s+2 \s0 \s12 \s(12 \s[12] \s'12'
  std::size_t SizeEnd(std::size_t at, std::size_t end) const {
    if (at < end && (text_[at] == '+' || text_[at] == '-')) ++at;
    if (at >= end) return end;
    if (text_[at] == '(' || text_[at] == '[') return NameEnd(at, end);
    if (text_[at] == '\'') return PastClosing(at + 1, end, '\'');
    std::size_t digits = at;
    while (at < end && IsAsciiDigit(text_[at]) && at - digits < MaxSizeDigits &&
           (at == digits || (text_[digits] >= '1' && text_[digits] <= '3')))
      ++at;
    return at;
  }

  // Past the escape at `at` ('\'), within the line that ends at `end`.
  std::size_t EscapeEnd(std::size_t at, std::size_t end) const {
    std::size_t i = at + 1;
    if (i >= end) return end;
    char c = text_[i];
    if (c == '"') return end > at && text_[end - 1] == '\n' ? end - 1 : end;  // comment
    if (c == '#') return end;                                                 // comment and LF
    if (c == 's') return SizeEnd(i + 1, end);
    if (c == 'n' && i + 1 < end && (text_[i + 1] == '+' || text_[i + 1] == '-'))
      return NameEnd(i + 2, end);
    if (TakesName(c)) return NameEnd(i + 1, end);
    if (c == '(' || c == '[') return NameEnd(i, end);
    if (TakesDelimitedArgument(c) && i + 1 < end) return PastDelimited(i + 1, end);
    if (c == 'z') return CharEnd(text_, i + 1, end);
    return CharEnd(text_, i, end);
  }

  // Past a command-line option written \-v, \-\-long\-name: a name, not prose.
  std::size_t OptionEnd(std::size_t at, std::size_t end) const {
    while (at < end) {
      if (text_.substr(at, 2) == "\\-")
        at += 2;
      else if (IsAsciiAlnum(text_[at]) || text_[at] == '-' || text_[at] == '_')
        ++at;
      else
        break;
    }
    return at;
  }

  static bool StartsToken(char previous) {
    return IsAsciiSpace(previous) ||
           std::string_view("[(|\"'`").find(previous) != std::string_view::npos;
  }

  // Keeps text[at, end) but for its escapes and the options they start.
  void KeepEscaped(std::size_t at, std::size_t end) {
    std::string_view scanned = text_.substr(0, end);
    std::size_t keepFrom = at;
    bool tokenStart = true;  // nothing but blanks, brackets or escapes since the last blank
    while ((at = scanned.find('\\', at)) != std::string_view::npos) {
      if (at > keepFrom) tokenStart = StartsToken(text_[at - 1]);
      Keep(out_, keepFrom, at);
      bool option = tokenStart && text_.substr(at, 2) == "\\-";
      keepFrom = at = option ? OptionEnd(at, end) : EscapeEnd(at, end);
    }
    Keep(out_, keepFrom, end);
  }

  std::string_view text_;
  std::vector<Range> out_;
};

}  // namespace

std::vector<Range> NroffProse(std::string_view text) {
  return NroffScanner(text).Run();
}

}  // namespace markup
