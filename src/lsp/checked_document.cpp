// Checking a document's lines through its mode's markup filter and keeping each line's unknown
// words with their columns.
#include "lsp/checked_document.h"

#include <algorithm>

#include "lsp/settings.h"

namespace lsp {
namespace {

constexpr std::size_t CheckPieceBytes = 256 * 1024;

// Text's addresses never span a blank, so a piece of lines can be filtered on its own; the
// markup modes need what came before.
bool IsContextual(markup::Mode mode) {
  return mode != markup::Mode::None && mode != markup::Mode::Text;
}

markup::Range Moved(markup::Range range, std::size_t oldEnd, std::size_t newEnd) {
  return {range.start - oldEnd + newEnd, range.end - oldEnd + newEnd};
}

}  // namespace

CheckedDocument::CheckedDocument(std::string text, Encoding encoding, std::string mode)
    : text_(std::move(text)), encoding_(encoding), mode_(std::move(mode)) {
  filter_ = FilterOf(mode_);
  contextual_ = IsContextual(filter_);
}

void CheckedDocument::CheckAll(const Speller& speller) {
  lines_.assign(text_.LineCount(), CheckedLine{});
  ranges_.clear();
  if (contextual_) ranges_ = markup::CheckedRanges(filter_, text_.Text());
  CheckSpan(speller, 0, lines_.size());
}

// In pieces of about CheckPieceBytes, so a large document needs no large lists of words.
void CheckedDocument::CheckSpan(const Speller& speller, std::size_t first, std::size_t end) {
  for (std::size_t stop; first < end; first = stop) {
    stop = first + 1;
    while (stop < end && text_.LineStart(stop) - text_.LineStart(first) < CheckPieceBytes) ++stop;
    CheckLines(speller, first, stop);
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
  filter_ = FilterOf(mode_);
  contextual_ = IsContextual(filter_);
  CheckAll(speller);
}

void CheckedDocument::Edit(const Speller& speller, Position start, Position end,
                           std::string_view with) {
  std::size_t from = text_.Offset(start, encoding_), to = text_.Offset(end, encoding_);
  if (to < from) std::swap(from, to);
  LineEdit edit = text_.Replace(from, to, with);
  // Lines stay in place where the counts agree: a keystroke moves no line of a large document.
  auto at = lines_.begin() + static_cast<std::ptrdiff_t>(edit.first);
  if (edit.added < edit.removed)
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(edit.removed - edit.added));
  else
    lines_.insert(at, edit.added - edit.removed, CheckedLine{});
  std::size_t first = edit.first, stop = edit.first + edit.added;
  if (contextual_) {
    markup::Range changed = Refilter(from, to - from, with.size());
    if (changed.start < changed.end) {
      first = std::min(first, text_.LineOf(changed.start));
      stop = std::max(stop, text_.LineOf(changed.end - 1) + 1);
    }
  }
  CheckSpan(speller, first, stop);
}

// Ranges equal in both, before the edit from the front and after it from the back, check the
// same words; what lies between them is to be checked again.
markup::Range CheckedDocument::Refilter(std::size_t from, std::size_t removed, std::size_t added) {
  std::vector<markup::Range> fresh = markup::CheckedRanges(filter_, text_.Text());
  const std::vector<markup::Range>& old = ranges_;
  std::size_t oldEnd = from + removed, newEnd = from + added;
  std::size_t same = std::min(old.size(), fresh.size()), front = 0, back = 0;
  while (front < same && old[front] == fresh[front] && old[front].end <= from) ++front;
  auto oldAt = [&](std::size_t k) { return old[old.size() - 1 - k]; };
  auto freshAt = [&](std::size_t k) { return fresh[fresh.size() - 1 - k]; };
  while (back < same - front && oldAt(back).start >= oldEnd &&
         Moved(oldAt(back), oldEnd, newEnd) == freshAt(back))
    ++back;
  std::size_t start = from, end = newEnd;
  if (front < fresh.size() - back) {
    start = std::min(start, fresh[front].start);
    end = std::max(end, freshAt(back).end);
  }
  if (front < old.size() - back) {
    start = std::min(start, old[front].start);
    if (oldAt(back).end > oldEnd) end = std::max(end, oldAt(back).end - oldEnd + newEnd);
  }
  ranges_ = std::move(fresh);
  return {start, std::min(end, text_.Text().size())};
}

void CheckedDocument::CheckLines(const Speller& speller, std::size_t first, std::size_t end) {
  std::size_t from = text_.LineStart(first), to = text_.NextLineStart(end - 1);
  std::string_view region = std::string_view(text_.Text()).substr(from, to - from);
  if (filter_ == markup::Mode::None) return Distribute(speller.Check(region), from, first, end);
  if (!contextual_) {
    std::vector<markup::Range> local = markup::CheckedRanges(filter_, region);
    return Distribute(speller.Check(region, local, 0), from, first, end);
  }
  auto begin = std::partition_point(ranges_.begin(), ranges_.end(),
                                    [&](const markup::Range& r) { return r.end <= from; });
  auto stop = std::partition_point(begin, ranges_.end(),
                                   [&](const markup::Range& r) { return r.start < to; });
  Distribute(speller.Check(region, std::span(begin, stop), from), from, first, end);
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
