// Checking a document's lines and keeping each line's unknown words with their columns.
#include "lsp/checked_document.h"

#include <algorithm>

namespace lsp {
namespace {

constexpr std::string_view MarkdownMode = "markdown";
constexpr std::size_t CheckPieceBytes = 256 * 1024;

}  // namespace

CheckedDocument::CheckedDocument(std::string text, Encoding encoding, std::string mode)
    : text_(std::move(text)), encoding_(encoding), mode_(std::move(mode)) {
  markdown_ = mode_ == MarkdownMode;
}

// In pieces of about CheckPieceBytes, so a large document needs no large lists of words.
void CheckedDocument::CheckAll(const Speller& speller) {
  lines_.assign(text_.LineCount(), CheckedLine{});
  FenceState fence = 0;
  for (std::size_t first = 0, end; first < lines_.size(); first = end) {
    end = first + 1;
    while (end < lines_.size() && text_.LineStart(end) - text_.LineStart(first) < CheckPieceBytes)
      ++end;
    lines_[first].fenceBefore = fence;
    fence = CheckLines(speller, first, end);
  }
}

void CheckedDocument::SetText(const Speller& speller, std::string text) {
  text_ = TextDocument();  // the old text goes before the new one is split in lines
  text_ = TextDocument(std::move(text));
  CheckAll(speller);
}

void CheckedDocument::SetMode(const Speller& speller, std::string mode) {
  if (mode == mode_) return;
  mode_ = std::move(mode);
  markdown_ = mode_ == MarkdownMode;
  CheckAll(speller);
}

void CheckedDocument::Edit(const Speller& speller, Position start, Position end,
                           std::string_view with) {
  std::size_t from = text_.Offset(start, encoding_), to = text_.Offset(end, encoding_);
  if (to < from) std::swap(from, to);
  LineEdit edit = text_.Replace(from, to, with);
  FenceState fence = lines_[edit.first].fenceBefore;  // the old line's: its start is unchanged
  // Lines stay in place where the counts agree: a keystroke moves no line of a large document.
  auto at = lines_.begin() + static_cast<std::ptrdiff_t>(edit.first);
  if (edit.added < edit.removed)
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(edit.removed - edit.added));
  else
    lines_.insert(at, edit.added - edit.removed, CheckedLine{});
  lines_[edit.first].fenceBefore = fence;
  fence = CheckLines(speller, edit.first, edit.first + edit.added);
  // An opened or closed fence changes the lines after it, up to where the states agree again.
  std::size_t next = edit.first + edit.added;
  for (std::size_t chunk = 1; next < lines_.size() && lines_[next].fenceBefore != fence;
       chunk *= 2) {
    std::size_t stop = std::min(lines_.size(), next + chunk);
    lines_[next].fenceBefore = fence;
    fence = CheckLines(speller, next, stop);
    next = stop;
  }
}

FenceState CheckedDocument::CheckLines(const Speller& speller, std::size_t first, std::size_t end) {
  FenceState fence = lines_[first].fenceBefore;
  std::size_t from = text_.LineStart(first), to = text_.NextLineStart(end - 1);
  std::string_view region = std::string_view(text_.Text()).substr(from, to - from);
  if (!markdown_) {
    Distribute(speller.Check(region), from, first, end);
    return fence;
  }
  std::string blanked(region);
  for (std::size_t line = first; line < end; ++line) {
    lines_[line].fenceBefore = fence;
    std::size_t start = text_.LineStart(line);
    fence = BlankMarkdownCode(blanked.data() + (start - from), text_.LineEnd(line) - start, fence);
  }
  Distribute(speller.Check(blanked), from, first, end);
  return fence;
}

// Each occurrence goes to its line, its columns counted on from the one before it.
void CheckedDocument::Distribute(const std::vector<Misspelling>& found, std::size_t from,
                                 std::size_t first, std::size_t end) {
  for (std::size_t line = first; line < end; ++line) lines_[line].unknown.clear();
  std::size_t line = first, byte = 0, column = 0;
  for (const Misspelling& misspelling : found) {
    std::size_t at = from + misspelling.start;
    while (line + 1 < end && text_.LineStart(line + 1) <= at) {
      ++line;
      byte = column = 0;
    }
    std::string_view text = text_.Line(line);
    std::size_t start = at - text_.LineStart(line);
    if (!ignored_.empty() && ignored_.count(Speller::Key(text.substr(start, misspelling.length))))
      continue;
    column += TextDocument::Column(text.substr(byte), start - byte, encoding_);
    std::size_t last =
        column + TextDocument::Column(text.substr(start), misspelling.length, encoding_);
    lines_[line].unknown.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(misspelling.length),
         static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(last)});
    byte = start;
  }
}

void CheckedDocument::Ignore(const std::string& key) {
  ignored_.insert(key);
  DropWhere(key);
}

void CheckedDocument::Forget(const std::string& key) {
  DropWhere(key);
}

void CheckedDocument::DropWhere(const std::string& key) {
  for (std::size_t line = 0; line < lines_.size(); ++line)
    std::erase_if(lines_[line].unknown,
                  [&](const Unknown& unknown) { return Speller::Key(Word(line, unknown)) == key; });
}

}  // namespace lsp
