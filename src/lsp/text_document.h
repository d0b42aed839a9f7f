// One open document's text and its lines, with positions as the client counts them: in UTF-8
// bytes or UTF-16 code units, a line ended by LF, CR LF or CR alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

enum class Encoding { Utf8, Utf16 };

struct Position {
  std::size_t line = 0, character = 0;
};

// Lines [first, first + removed) of the text before an edit are lines [first, first + added).
struct LineEdit {
  std::size_t first = 0, removed = 0, added = 0;
};

class TextDocument {
 public:
  explicit TextDocument(std::string text = {});

  const std::string& Text() const { return text_; }
  std::size_t LineCount() const { return starts_.size(); }
  std::size_t LineStart(std::size_t line) const { return starts_[line]; }
  // Where the line's text stops, before its line end.
  std::size_t LineEnd(std::size_t line) const;
  // Where the next line starts (the end of the text after the last one).
  std::size_t NextLineStart(std::size_t line) const;
  std::string_view Line(std::size_t line) const;

  // The byte offset of a position; a line past the end is the end of the text, a character past
  // the line's end is its end, and one inside a character is that character's start.
  std::size_t Offset(Position position, Encoding encoding) const;
  // The column of a byte of the line, in the encoding's units.
  static std::size_t Column(std::string_view line, std::size_t byte, Encoding encoding);

  // Replaces the bytes [from, to) and says which lines changed.
  LineEdit Replace(std::size_t from, std::size_t to, std::string_view with);

  // The line that holds the byte at offset (the last line for the end of the text).
  std::size_t LineOf(std::size_t offset) const;

 private:
  // The starts of the lines after the one at from, up to the end of the bytes [from, to).
  void AppendLineStarts(std::size_t from, std::size_t to, std::vector<std::size_t>& into) const;

  std::string text_;
  std::vector<std::size_t> starts_;  // of every line, the first being 0
};

}  // namespace lsp
