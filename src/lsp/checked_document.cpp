// Checking a document's lines and keeping each line's unknown words with their columns.
#include "lsp/checked_document.h"

#include <algorithm>

namespace lsp {
namespace {

constexpr std::string_view MarkdownMode = "markdown";

}  // namespace

CheckedDocument::CheckedDocument(std::string text, Encoding encoding, std::string mode)
    : text_(std::move(text)), encoding_(encoding), mode_(std::move(mode)) {
  markdown_ = mode_ == MarkdownMode;
}

void CheckedDocument::CheckAll(const Speller& speller) {
  lines_.assign(text_.LineCount(), CheckedLine{});
  CheckLines(speller, 0, lines_.size());
}

void CheckedDocument::SetText(const Speller& speller, std::string text) {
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
  auto at = lines_.begin() + static_cast<std::ptrdiff_t>(edit.first);
  lines_.erase(at, at + static_cast<std::ptrdiff_t>(edit.removed));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(edit.first), edit.added,
                CheckedLine{});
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
