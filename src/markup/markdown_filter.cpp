// Markdown through md4c: its text callbacks point into the input, so each piece of prose it
// reports is a range of the original bytes; raw HTML goes through the HTML filter.
#include <md4c.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "markup/filters.h"
#include "markup/html_filter.h"
#include "markup/range_list.h"

namespace markup {
namespace {

constexpr unsigned MarkdownDialect = MD_DIALECT_GITHUB;

struct MarkdownState {
  std::string_view text;
  std::vector<Range> out;
  std::size_t inlineCodeDepth = 0;  // open inline <code>-like elements of raw HTML
  bool inHtmlBlock = false;
  std::vector<Range> htmlBlockPieces;
};

// The parts of the HTML block's span that are its own lines (a block in a quote or a list
// item leaves out the container's markers), read as one HTML fragment.
void KeepHtmlBlock(MarkdownState& state) {
  const std::vector<Range>& pieces = state.htmlBlockPieces;
  if (pieces.empty()) return;
  std::vector<Range> prose;
  KeepHtmlProse(state.text, {pieces.front().start, pieces.back().end}, prose);
  std::size_t piece = 0;
  for (Range r : prose) {
    while (piece < pieces.size() && pieces[piece].end <= r.start) ++piece;
    for (std::size_t p = piece; p < pieces.size() && pieces[p].start < r.end; ++p)
      Keep(state.out, std::max(r.start, pieces[p].start), std::min(r.end, pieces[p].end));
  }
}

void KeepInlineHtml(MarkdownState& state, Range piece) {
  bool closing = false;
  std::string_view name = TagNameAt(state.text, piece.start, piece.end, closing);
  if (!name.empty() && IsCodeElement(name)) {
    if (!closing)
      ++state.inlineCodeDepth;
    else if (state.inlineCodeDepth > 0)
      --state.inlineCodeDepth;
    return;
  }
  if (state.inlineCodeDepth == 0) KeepHtmlProse(state.text, piece, state.out);
}

int OnText(MD_TEXTTYPE type, const MD_CHAR* chars, MD_SIZE size, void* user) {
  auto& state = *static_cast<MarkdownState*>(user);
  const char* base = state.text.data();
  // Line breaks and the NUL replacement may come from md4c's own strings, not the input.
  if (chars < base || chars + size > base + state.text.size()) return 0;
  Range piece{static_cast<std::size_t>(chars - base),
              static_cast<std::size_t>(chars - base) + size};
  if (type == MD_TEXT_NORMAL) {
    if (state.inlineCodeDepth == 0) Keep(state.out, piece.start, piece.end);
  } else if (type == MD_TEXT_HTML) {
    if (state.inHtmlBlock)
      state.htmlBlockPieces.push_back(piece);
    else
      KeepInlineHtml(state, piece);
  }
  return 0;  // code, math, entities and breaks are not prose
}

int OnEnterBlock(MD_BLOCKTYPE type, void*, void* user) {
  auto& state = *static_cast<MarkdownState*>(user);
  if (type == MD_BLOCK_HTML) {
    state.inHtmlBlock = true;
    state.htmlBlockPieces.clear();
  }
  return 0;
}

int OnLeaveBlock(MD_BLOCKTYPE type, void*, void* user) {
  auto& state = *static_cast<MarkdownState*>(user);
  if (type == MD_BLOCK_HTML) {
    KeepHtmlBlock(state);
    state.inHtmlBlock = false;
  }
  state.inlineCodeDepth = 0;  // an unclosed inline <code> ends with its block
  return 0;
}

int OnSpan(MD_SPANTYPE, void*, void*) {
  return 0;
}

bool IsFenceLine(std::string_view line, std::string_view fence) {
  while (!line.empty() &&
         (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line == fence;
}

constexpr std::size_t MarkdownReadSlack = 16;

// YAML front matter: a "---" line first, up to a "---" or "..." line; 0 when there is none.
std::size_t FrontMatterEnd(std::string_view text) {
  std::size_t lineEnd = LineEnd(text, 0);
  if (!IsFenceLine(text.substr(0, lineEnd), "---")) return 0;
  for (std::size_t at = lineEnd; at < text.size(); at = lineEnd) {
    lineEnd = LineEnd(text, at);
    std::string_view line = text.substr(at, lineEnd - at);
    if (IsFenceLine(line, "---") || IsFenceLine(line, "...")) return lineEnd;
  }
  return 0;
}

}  // namespace

std::vector<Range> MarkdownProse(std::string_view original) {
  // md4c 0.4.8 was seen to read two bytes past the end of its input under the fuzzer: it reads
  // a copy with zero bytes after the text, so that no read leaves the buffer. Offsets are the
  // same in the copy.
  std::string padded(original);
  padded.append(MarkdownReadSlack, '\0');
  std::string_view text(padded.data(), original.size());
  MarkdownState state;
  state.text = text;
  MD_PARSER parser{};
  parser.flags = MarkdownDialect;
  parser.enter_block = OnEnterBlock;
  parser.leave_block = OnLeaveBlock;
  parser.enter_span = OnSpan;
  parser.leave_span = OnSpan;
  parser.text = OnText;
  std::size_t body = FrontMatterEnd(text);
  if (text.size() - body > std::numeric_limits<MD_SIZE>::max()) {  // beyond md4c's sizes
    Keep(state.out, body, text.size());
    return std::move(state.out);
  }
  md_parse(text.data() + body, static_cast<MD_SIZE>(text.size() - body), &parser, &state);
  return std::move(state.out);
}

}  // namespace markup
