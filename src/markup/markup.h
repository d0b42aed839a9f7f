// Markup filters: which byte ranges of a document are prose to check, as offsets into the
// document's own bytes, so positions and saved documents stay exact.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace markup {

// Text is plain text with addresses (URLs, e-mail addresses, file paths) left out; every markup
// mode leaves them out of what it keeps too. None checks every byte.
enum class Mode { None, Text, Markdown, Html, Tex, Email, Nroff };

// [start, end) of the original bytes.
struct Range {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const Range&, const Range&) = default;
};

// The ranges to check, ascending, disjoint and never touching; what lies outside is not checked.
// Every boundary lies between two characters (markup/characters.h) or at an end.
std::vector<Range> CheckedRanges(Mode mode, std::string_view text);

// A mode by its option name ("none", "text", "url", "markdown", "html", "xml", "sgml", "tex",
// "latex", "email", "nroff", "man", ...); "auto" chooses by fileName. Unknown names give nullopt.
std::optional<Mode> ModeNamed(std::string_view name, std::string_view fileName = {});

// The mode a file's extension suggests; Text when it suggests none.
Mode ModeForFileName(std::string_view fileName);

// The canonical option name of a mode.
std::string_view ModeName(Mode mode);

}  // namespace markup
