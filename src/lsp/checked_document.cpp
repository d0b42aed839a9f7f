// Checking a document's lines through its mode's markup filter and keeping each line's unknown
// words with their columns.
#include "lsp/checked_document.h"

#include <algorithm>
#include <cctype>

#include "lsp/settings.h"

namespace lsp {
namespace {

constexpr std::size_t CheckPieceBytes = 256 * 1024;

// Text's addresses never span a blank, so a piece of lines can be filtered on its own; the
// markup modes need what came before.
bool IsContextual(markup::Mode mode) {
  return mode != markup::Mode::None && mode != markup::Mode::Text;
}

// How far back a block start is looked for, and the first region parsed after the edit (it
// doubles until the old and new parses agree).
constexpr std::size_t RestartSearchBytes = 256 * 1024;
constexpr std::size_t FirstRegionBytes = 16 * 1024;

// HTML blocks and link reference definitions reach across blank lines, front matter across the
// whole text: where they may be, only a whole parse is sure.
bool RegionalMarkdown(std::string_view text) {
  return text.find('<') == std::string_view::npos && text.find("]:") == std::string_view::npos &&
         !text.starts_with("---");
}

// A blank line, or a line of only a fence's backticks or tildes at the margin: when the line after
// it is prose, it ended every block before (a fence there would have opened, not closed). A table
// takes a fence's line as a row, so fences count only where no table can be.
bool EndsBlocks(std::string_view line, bool fencesEnd) {
  std::size_t end = line.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return true;
  if (!fencesEnd) return false;
  line = line.substr(0, end + 1);
  return line.size() >= 3 && line.find_first_not_of(line[0]) == std::string_view::npos &&
         (line[0] == '`' || line[0] == '~');
}

// A letter at the margin opens no container, list item, fence or indented code: no block
// before it reaches on past the blank line or fence above it.
bool StartsPlainBlock(char first) {
  unsigned char c = static_cast<unsigned char>(first);
  return c >= 0x80 || std::isalpha(c);
}

// The first range starting in [from, to), or ranges.end().
auto StartingIn(const std::vector<markup::Range>& ranges, std::size_t from, std::size_t to) {
  auto at = std::partition_point(ranges.begin(), ranges.end(),
                                 [&](const markup::Range& r) { return r.start < from; });
  return at != ranges.end() && at->start < to ? at : ranges.end();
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
  regional_ = filter_ == markup::Mode::Markdown && RegionalMarkdown(text_.Text());
  tableless_ = text_.Text().find('|') == std::string::npos;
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

// A line after a blank one or a bare fence, starting with a letter, is outside any
// fenced block when the old parse checked some of it; with no HTML the parse starts afresh there.
// Before from, the old and new texts agree. The text's start when none is near.
std::size_t CheckedDocument::RestartBefore(std::size_t from, bool fencesEnd) const {
  std::string_view text = text_.Text();
  for (std::size_t line = text_.LineOf(from); line > 0; --line) {
    std::size_t start = text_.LineStart(line);
    if (from - start > RestartSearchBytes) return 0;
    if (EndsBlocks(text_.Line(line - 1), fencesEnd) && StartsPlainBlock(text[start]) &&
        StartingIn(ranges_, start, std::min(from, text_.LineEnd(line))) != ranges_.end())
      return start;
  }
  return 0;
}

// Parses regions from a restart point before the edit, doubling, until a line after the edit
// is a restart point in both the old parse and the new one: from there on they agree. The blank
// line before it lies past the edit, so it was blank in the old text too.
bool CheckedDocument::RefilterRegion(std::size_t from, std::size_t removed, std::size_t added,
                                     markup::Range& changed) {
  std::string_view text = text_.Text();
  std::size_t oldEnd = from + removed, newEnd = from + added;
  std::size_t window = std::min(from, std::size_t{1}),
              windowEnd = std::min(newEnd + 1, text.size());
  if (filter_ != markup::Mode::Markdown) return false;
  bool wasRegional = regional_;
  regional_ = regional_ ? RegionalMarkdown(text.substr(from - window, windowEnd - from + window)) &&
                              !text.starts_with("---")
                        : RegionalMarkdown(text);
  if (!wasRegional || !regional_) return false;
  bool wasTableless = tableless_;
  tableless_ = wasTableless ? text.substr(from - window, windowEnd - from + window).find('|') ==
                                  std::string_view::npos
                            : text.find('|') == std::string_view::npos;
  bool fencesEnd = wasTableless && tableless_;
  std::size_t start = RestartBefore(from, fencesEnd), size = FirstRegionBytes;
  std::size_t firstLine = text_.LineOf(newEnd);
  if (text_.LineStart(firstLine) < newEnd) ++firstLine;
  for (;; size *= 2) {
    std::size_t stop = newEnd + size >= text.size()
                           ? text.size()
                           : text_.NextLineStart(text_.LineOf(newEnd + size));
    std::vector<markup::Range> region =
        markup::CheckedRanges(filter_, text.substr(start, stop - start));
    for (markup::Range& r : region) r = {r.start + start, r.end + start};
    std::size_t agree = stop == text.size() ? text.size() : std::string_view::npos;
    for (std::size_t line = std::max<std::size_t>(firstLine, 1);
         line < text_.LineCount() && text_.NextLineStart(line) <= stop; ++line) {
      std::size_t at = text_.LineStart(line), end = text_.LineEnd(line);
      if (text_.LineStart(line - 1) <= newEnd || !EndsBlocks(text_.Line(line - 1), fencesEnd) ||
          !StartsPlainBlock(text[at]) || StartingIn(region, at, end) == region.end() ||
          StartingIn(ranges_, at - newEnd + oldEnd, end - newEnd + oldEnd) == ranges_.end())
        continue;
      agree = at;
      break;
    }
    if (agree == std::string_view::npos) continue;
    auto oldFirst = std::partition_point(ranges_.begin(), ranges_.end(),
                                         [&](const markup::Range& r) { return r.start < start; });
    std::size_t oldAgree = agree == text.size() ? std::string_view::npos : agree - newEnd + oldEnd;
    auto oldStop = std::partition_point(oldFirst, ranges_.end(),
                                        [&](const markup::Range& r) { return r.start < oldAgree; });
    for (auto r = oldStop; r != ranges_.end(); ++r) *r = Moved(*r, oldEnd, newEnd);
    auto regionStop = std::partition_point(region.begin(), region.end(),
                                           [&](const markup::Range& r) { return r.start < agree; });
    std::ptrdiff_t at = oldFirst - ranges_.begin();
    ranges_.erase(oldFirst, oldStop);
    ranges_.insert(ranges_.begin() + at, region.begin(), regionStop);
    changed = {start, agree};
    return true;
  }
}

// Ranges equal in both, before the edit from the front and after it from the back, check the
// same words; what lies between them is to be checked again.
markup::Range CheckedDocument::Refilter(std::size_t from, std::size_t removed, std::size_t added) {
  if (markup::Range changed; RefilterRegion(from, removed, added, changed)) return changed;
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
