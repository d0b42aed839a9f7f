// Lines and positions of a document, and edits that renumber only the lines after them.
#include "lsp/text_document.h"

#include <algorithm>
#include <cstdint>

namespace lsp {
namespace {

// The bytes of the UTF-8 character a lead byte starts, and its UTF-16 code units.
std::size_t CharacterBytes(std::uint8_t lead) {
  // A stray continuation byte (0x80 to 0xBF) counts as one byte, so a scan over malformed text
  // still moves forward.
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// In UTF-16, characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair, hence 2.
std::size_t Units(std::uint8_t lead, Encoding encoding) {
  if (encoding == Encoding::Utf8) return CharacterBytes(lead);
  return lead >= 0xF0 ? 2 : 1;
}

bool IsContinuation(char c) {
  return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
}

}  // namespace

TextDocument::TextDocument(std::string text) : text_(std::move(text)) {
  starts_.push_back(0);
  AppendLineStarts(0, text_.size(), starts_);
}

// Adds the offset after each line end found in the range: "a\r\nb\n" adds 3 and 5. The start of
// the range itself is not added.
void TextDocument::AppendLineStarts(std::size_t from, std::size_t to,
                                    std::vector<std::size_t>& into) const {
  const char* bytes = text_.data();
  for (std::size_t i = from; i < to; ++i) {
    if (bytes[i] == '\n') {
      into.push_back(i + 1);
    } else if (bytes[i] == '\r') {
      // CR LF is one line end, so the LF is skipped rather than counted again.
      if (i + 1 < text_.size() && bytes[i + 1] == '\n') ++i;
      into.push_back(i + 1);
    }
  }
}

std::size_t TextDocument::NextLineStart(std::size_t line) const {
  return line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
}

std::size_t TextDocument::LineEnd(std::size_t line) const {
  std::size_t end = NextLineStart(line);
  if (line + 1 < starts_.size()) {
    // LF goes before CR so that both bytes of a CR LF are dropped. The comparisons with the line's
    // start keep an empty line from reaching into the one before.
    if (end > starts_[line] && text_[end - 1] == '\n') --end;
    if (end > starts_[line] && text_[end - 1] == '\r') --end;
  }
  return end;
}

std::string_view TextDocument::Line(std::size_t line) const {
  return std::string_view(text_).substr(starts_[line], LineEnd(line) - starts_[line]);
}

std::size_t TextDocument::LineOf(std::size_t offset) const {
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                  starts_.begin()) -
         1;
}

std::size_t TextDocument::Offset(Position position, Encoding encoding) const {
  if (position.line >= starts_.size()) return text_.size();
  std::string_view line = Line(position.line);
  std::size_t byte = 0;
  for (std::size_t units = 0; byte < line.size();) {
    auto lead = static_cast<std::uint8_t>(line[byte]);
    std::size_t width = Units(lead, encoding);
    // A position inside a character rounds down to its start: UTF-16 column 1 before a four-byte
    // character gives byte 0. A column past the line stops before its line end.
    if (units + width > position.character) break;
    units += width;
    byte += CharacterBytes(lead);
    while (byte < line.size() && IsContinuation(line[byte])) ++byte;
  }
  // A character cut short at the line's end can carry byte past it, so it is clamped.
  return starts_[position.line] + std::min(byte, line.size());
}

std::size_t TextDocument::Column(std::string_view line, std::size_t byte, Encoding encoding) {
  if (encoding == Encoding::Utf8) return byte;
  std::size_t units = 0;
  for (std::size_t i = 0; i < byte && i < line.size(); ++i) {
    auto c = static_cast<std::uint8_t>(line[i]);
    // Only bytes that begin a character count, so "aé" up to byte 3 is 2 units.
    if (!IsContinuation(line[i])) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

LineEdit TextDocument::Replace(std::size_t from, std::size_t to, std::string_view with) {
  from = std::min(from, text_.size());
  // A reversed range becomes an insertion at from.
  to = std::clamp(to, from, text_.size());
  // These lookups and the region's bounds must come before the text changes, while starts_ still
  // describes it.
  std::size_t first = LineOf(from), last = LineOf(to);
  // A line feed put right after a lone CR joins them into one line end.
  if (first > 0 && from == starts_[first] && text_[from - 1] == '\r') --first;
  std::size_t regionStart = starts_[first], regionEnd = NextLineStart(last);
  text_.replace(from, to - from, with);
  std::ptrdiff_t delta =
      static_cast<std::ptrdiff_t>(with.size()) - static_cast<std::ptrdiff_t>(to - from);
  std::size_t newEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(regionEnd) + delta);
  // Only the touched lines are scanned again. In "a\nb\nc", replacing "b" with "x\ny" rescans
  // bytes 2 to 6, giving {2, 4, 6}. The 6 is dropped, the old last start 4 shifts by 2, and
  // starts_ becomes {0, 2, 4, 6}, returning {1, 1, 2}.
  std::vector<std::size_t> fresh{regionStart};
  AppendLineStarts(regionStart, newEnd, fresh);
  // The region's last line end belongs to the line after it, which keeps its place.
  if (last + 1 < starts_.size()) fresh.pop_back();
  std::size_t removed = last - first + 1;
  auto at = starts_.begin() + static_cast<std::ptrdiff_t>(first);
  starts_.erase(at, at + static_cast<std::ptrdiff_t>(removed));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin(), fresh.end());
  for (std::size_t k = first + fresh.size(); k < starts_.size(); ++k)
    starts_[k] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[k]) + delta);
  return {first, removed, fresh.size()};
}

}  // namespace lsp
