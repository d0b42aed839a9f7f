// LaTeX: prose is what is left after command names, the arguments of commands that take names,
// keys, lengths or code, options, math, verbatim text and comments.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "markup/characters.h"
#include "markup/filters.h"
#include "markup/range_list.h"

namespace markup {
namespace {

// Commands whose first N braced (or single-token) arguments are not prose.
struct CodeCommand {
  std::string_view name;
  // Options in brackets before an argument are skipped with it and do not count here.
  int codeArguments;
};
// Names match exactly, case included, hence both cref and Cref. Arguments beyond the count stay
// prose: \textcolor{red}{word} loses {red} and keeps {word}. A command that is not listed loses
// just its name, star and options. Citation commands are recognised by IsCitation instead.
constexpr CodeCommand CodeCommands[] = {
    {"label", 1},
    {"ref", 1},
    {"eqref", 1},
    {"pageref", 1},
    {"autoref", 1},
    {"cref", 1},
    {"Cref", 1},
    {"vref", 1},
    {"nameref", 1},
    {"usepackage", 1},
    {"RequirePackage", 1},
    {"documentclass", 1},
    {"LoadClass", 1},
    {"includegraphics", 1},
    {"include", 1},
    {"includeonly", 1},
    {"url", 1},
    {"nolinkurl", 1},
    {"href", 1},
    {"bibliography", 1},
    {"bibliographystyle", 1},
    {"addbibresource", 1},
    {"bibitem", 1},
    {"newcommand", 2},
    {"renewcommand", 2},
    {"providecommand", 2},
    {"DeclareRobustCommand", 2},
    {"newenvironment", 3},
    {"renewenvironment", 3},
    {"newtheorem", 1},
    {"setlength", 2},
    {"addtolength", 2},
    {"settowidth", 2},
    {"setcounter", 2},
    {"addtocounter", 2},
    {"stepcounter", 1},
    {"refstepcounter", 1},
    {"newcounter", 1},
    {"newlength", 1},
    {"vspace", 1},
    {"hspace", 1},
    {"pagestyle", 1},
    {"thispagestyle", 1},
    {"pagenumbering", 1},
    {"color", 1},
    {"textcolor", 1},
    {"colorbox", 1},
    {"definecolor", 3},
    {"hypersetup", 1},
    {"geometry", 1},
    {"lstset", 1},
    {"graphicspath", 1},
    {"fontsize", 2},
    {"linespread", 1},
    {"setmainfont", 1},
    {"setsansfont", 1},
    {"setmonofont", 1},
    {"multicolumn", 2},
    {"multirow", 2},
    {"raisebox", 1},
    {"rule", 2},
    {"resizebox", 2},
    {"scalebox", 1},
    {"rotatebox", 1},
    {"parbox", 1},
    {"ensuremath", 1},
    {"DeclareMathOperator", 2},
    {"newif", 1},
    {"let", 2},
    {"selectlanguage", 1},
    {"usetikzlibrary", 1},
    {"captionsetup", 1},
    {"lstinputlisting", 1},
    {"verbatiminput", 1},
    {"inputminted", 2},
    {"cline", 1},
    {"end", 1},
    {"hyphenation", 1},
    {"input", 1},
};

// Environments whose whole body is not prose.
constexpr std::array<std::string_view, 18> MathEnvironments = {
    "equation",    "align",    "gather",    "multline",   "eqnarray", "math",
    "displaymath", "flalign",  "alignat",   "xalignat",   "split",    "dmath",
    "verbatim",    "Verbatim", "BVerbatim", "lstlisting", "minted",   "comment"};
constexpr std::array<std::string_view, 1> DrawingEnvironments = {"tikzpicture"};

// Environments followed by arguments that are not prose (column specs, widths).
constexpr CodeCommand EnvironmentArguments[] = {
    {"tabular", 1},   {"tabular*", 2}, {"tabularx", 2},        {"tabulary", 2},  {"array", 1},
    {"longtable", 1}, {"minipage", 1}, {"thebibliography", 1}, {"multicols", 1}, {"wrapfigure", 2},
};

// Counting '@' as a letter makes an internal name such as \@startsection one command instead of \@
// followed by prose.
bool IsCommandLetter(char c) {
  return IsAsciiLetter(c) || c == '@';
}

// Run walks the text once, and the helpers take an offset and return the one past what they skip.
// They are const: Run alone appends to out_. An offset returned to Run must lie beyond the one
// passed in, or its loop would not advance.
class TexScanner {
 public:
  explicit TexScanner(std::string_view text) : text_(text), end_(text.size()) {}

  std::vector<Range> Run() {
    std::size_t textFrom = 0;
    std::size_t at = 0;
    while (at < end_) {
      char c = text_[at];
      if (c != '\\' && c != '%' && c != '$') {
        ++at;
        continue;
      }
      Keep(out_, textFrom, at);
      // A comment ends at its newline, not past it, so the line break stays in the kept text: "ab%
      // c\nd" keeps [0,2) and [5,7).
      if (c == '%')
        at = Until(at, "\n", false);
      else if (c == '$')
        at = DollarMathEnd(at);
      else
        at = CommandEnd(at);
      textFrom = at;
    }
    Keep(out_, textFrom, end_);
    // The list is moved out, so a scanner serves one Run; TexProse makes a new one for each call.
    return std::move(out_);
  }

 private:
  // The offset of `terminator` after `from` (past it when `past`), or the end.
  std::size_t Until(std::size_t from, std::string_view terminator, bool past) const {
    std::size_t found = text_.find(terminator, from);
    if (found == std::string_view::npos) return end_;
    return past ? found + terminator.size() : found;
  }

  std::size_t SkipBlanks(std::size_t at, bool newlines) const {
    while (at < end_ &&
           (text_[at] == ' ' || text_[at] == '\t' || (newlines && IsAsciiSpace(text_[at]))))
      ++at;
    return at;
  }

  // Past the group opened at `at` ('{' or '['), counting nested braces and brackets.
  std::size_t GroupEnd(std::size_t at) const {
    // text_[at] must be the opening character itself: it raises depth from 0 to 1, and the
    // matching close brings it back to 0.
    char open = text_[at], close = open == '{' ? '}' : ']';
    int depth = 0, braces = 0;
    for (; at < end_; ++at) {
      char c = text_[at];
      // Steps over the escaped character, so \} or \% neither closes the group nor starts a
      // comment.
      if (c == '\\') {
        ++at;
        continue;
      }
      if (c == '%') {
        at = Until(at, "\n", false);
        continue;
      }
      // Inside options, brackets within braces do not count: in "[a={]}]" the first ']' is passed
      // over and the result is 7.
      if (open == '[' && c == '{') ++braces;
      if (open == '[' && c == '}' && braces > 0) --braces;
      if (braces > 0) continue;
      if (c == open) ++depth;
      if (c == close && --depth == 0) return at + 1;
    }
    // An unclosed group takes the rest of the text with it.
    return end_;
  }

  // Past the options [...] that follow at `at`, if any.
  std::size_t OptionsEnd(std::size_t at) const {
    for (;;) {
      std::size_t next = SkipBlanks(at, false);
      // Returns the offset before the blanks, so that blanks with no option after them stay in the
      // prose. A '[' on the next line is not taken as an option.
      if (next >= end_ || text_[next] != '[') return at;
      at = GroupEnd(next);
    }
  }

  std::size_t CommandNameEnd(std::size_t at) const {
    std::size_t i = at + 1;
    if (i < end_ && IsCommandLetter(text_[i])) {
      while (i < end_ && IsCommandLetter(text_[i])) ++i;
      return i;
    }
    return CharEnd(text_, i, end_);
  }

  // Past one argument: a braced group, a command or one character, with options before it.
  std::size_t ArgumentEnd(std::size_t at) const {
    // Unlike options, an argument may start on a later line, so newlines are skipped here.
    at = SkipBlanks(OptionsEnd(at), true);
    if (at >= end_) return end_;
    if (text_[at] == '{') return GroupEnd(at);
    if (text_[at] == '\\') return CommandNameEnd(at);
    return CharEnd(text_, at, end_);
  }

  std::size_t ArgumentsEnd(std::size_t at, int count) const {
    // For \newcommand{\hi}[1]{Hi #1} with a count of 2, the first pass takes {\hi}, and the second
    // takes [1] as options and then the body. The last call takes options that follow the final
    // argument.
    for (int i = 0; i < count; ++i) at = ArgumentEnd(at);
    return OptionsEnd(at);
  }

  // Inline math up to the closing '$'; an unclosed '$' before a blank line is text.
  std::size_t DollarMathEnd(std::size_t at) const {
    // The search starts after both signs, or the opening "$$" would match itself.
    if (at + 1 < end_ && text_[at + 1] == '$') return Until(at + 2, "$$", true);
    for (std::size_t i = at + 1; i < end_; ++i) {
      // An escaped \$ inside the formula does not close it: "$a\$b$" ends at 6.
      if (text_[i] == '\\')
        ++i;
      else if (text_[i] == '$')
        return i + 1;
      else if (text_[i] == '\n' && SkipBlanks(i + 1, false) < end_ &&
               text_[SkipBlanks(i + 1, false)] == '\n')
        break;
    }
    // Reached at a blank line or the end of the text. Only the sign is left out, so in "costs $5"
    // the 5 stays prose.
    return at + 1;
  }

  // \verb|...| and \verb*|...|: up to the same delimiter on the line. The delimiter is any
  // character, one of several bytes too, and so is what matches it.
  std::size_t VerbEnd(std::size_t at) const {
    if (at < end_ && text_[at] == '*') ++at;
    // With no delimiter here, only what was already passed is left out.
    if (at >= end_ || IsAsciiSpace(text_[at])) return at;
    std::string_view delimiter = CharAt(text_, at, end_);
    std::size_t from = at + delimiter.size();
    std::size_t close = FindCharacter(text_, from, LineEnd(text_, from), delimiter);
    // Without a closing delimiter on the line, scanning resumes right after the opening one, so a
    // stray \verb does not swallow the text that follows.
    return close == std::string_view::npos ? from : close + delimiter.size();
  }

  std::size_t BeginEnd(std::size_t at) const {
    std::size_t open = SkipBlanks(at, true);
    if (open >= end_ || text_[open] != '{') return at;
    std::size_t close = GroupEnd(open);
    // GroupEnd gives the end of the text for an unclosed group, where the last character need not
    // be a brace to cut off.
    std::size_t nameEnd = text_[close - 1] == '}' ? close - 1 : close;
    std::string_view environment = text_.substr(open + 1, nameEnd - open - 1);
    std::string_view base = environment;
    // The star is dropped only for the lookup, so align covers align*. The full name is still
    // needed to find \end{align*}, and tabular* has its own argument count.
    if (base.ends_with('*')) base.remove_suffix(1);
    for (std::string_view skipped : MathEnvironments)
      if (base == skipped) return EnvironmentBodyEnd(close, environment);
    for (std::string_view skipped : DrawingEnvironments)
      if (base == skipped) return EnvironmentBodyEnd(close, environment);
    for (CodeCommand arguments : EnvironmentArguments)
      if (environment == arguments.name) return ArgumentsEnd(close, arguments.codeArguments);
    // The body of any other environment is scanned as prose; only its name and options go.
    return OptionsEnd(close);
  }

  std::size_t EnvironmentBodyEnd(std::size_t at, std::string_view environment) const {
    // The body is searched as plain bytes, so '%', '$' and unbalanced braces in verbatim text have
    // no effect. Without the exact terminator, the rest of the text is skipped.
    std::string terminator = "\\end{" + std::string(environment) + "}";
    return Until(at, terminator, true);
  }

  // \def\name#1#2{body}
  std::size_t DefinitionEnd(std::size_t at) const {
    at = SkipBlanks(at, true);
    if (at < end_ && text_[at] == '\\') at = CommandNameEnd(at);
    // Parameters such as #1#2 stand between the name and the body, so the first '{' after the name
    // opens the body.
    std::size_t body = text_.find('{', at);
    return body == std::string_view::npos ? end_ : GroupEnd(body);
  }

  static bool IsCitation(std::string_view name) {
    // Prefix and suffix cover families of commands without listing them: citep, parencite, Citet.
    return name.starts_with("cite") || name.ends_with("cite") || name.starts_with("Cite");
  }

  std::size_t CommandEnd(std::size_t at) const {
    std::size_t next = at + 1;
    if (next >= end_) return end_;
    // These two must be handled before the control symbols, which would skip only the sign and
    // leave the formula as prose.
    if (text_[next] == '(') return Until(next, "\\)", true);
    if (text_[next] == '[') return Until(next, "\\]", true);
    std::size_t nameEnd = CommandNameEnd(at);
    std::string_view name = text_.substr(next, nameEnd - next);
    if (!IsCommandLetter(text_[next])) {  // a control symbol: \% \& \\ \, ...
      // Only a line break takes more than its own character: a star and a length, as in \\*[2pt].
      if (name != "\\") return nameEnd;
      if (nameEnd < end_ && text_[nameEnd] == '*') ++nameEnd;
      return OptionsEnd(nameEnd);
    }
    bool starred = nameEnd < end_ && text_[nameEnd] == '*';
    std::size_t after = starred ? nameEnd + 1 : nameEnd;
    // Passes nameEnd, not after, because VerbEnd steps over the star itself. Options come first,
    // as in \lstinline[language=C]|x|.
    if (name == "verb" || name == "lstinline") return VerbEnd(OptionsEnd(nameEnd));
    if (name == "begin") return BeginEnd(after);
    if (name == "def" || name == "gdef" || name == "edef" || name == "xdef")
      return DefinitionEnd(after);
    if (name == "input") {  // plain TeX's \input file, ended by a blank
      std::size_t file = SkipBlanks(after, false);
      // The braced form falls through to CodeCommands, where input takes one argument.
      if (file < end_ && text_[file] != '{') {
        while (file < end_ && !IsAsciiSpace(text_[file])) ++file;
        return file;
      }
    }
    if (IsCitation(name)) return ArgumentsEnd(after, 1);
    for (CodeCommand command : CodeCommands)
      if (name == command.name) return ArgumentsEnd(after, command.codeArguments);
    return OptionsEnd(after);
  }

  // A view, not a copy: the text must outlive the scanner.
  std::string_view text_;
  std::size_t end_;
  std::vector<Range> out_;
};

}  // namespace

std::vector<Range> TexProse(std::string_view text) {
  return TexScanner(text).Run();
}

}  // namespace markup
