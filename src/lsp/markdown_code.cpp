// Fences and backtick spans of one Markdown line.
#include "lsp/markdown_code.h"

#include <cstring>

namespace lsp {
namespace {

constexpr std::size_t FenceIndentLimit = 3;
constexpr std::size_t FenceLength = 3;

// The fence character when the line is a fence line: at most three spaces, then three or more
// backticks or tildes.
FenceState FenceOf(const char* line, std::size_t size) {
  std::size_t i = 0;
  while (i < size && i < FenceIndentLimit && line[i] == ' ') ++i;
  if (i >= size || (line[i] != '`' && line[i] != '~')) return 0;
  char mark = line[i];
  std::size_t run = 0;
  while (i + run < size && line[i + run] == mark) ++run;
  return run >= FenceLength ? static_cast<FenceState>(mark) : 0;
}

std::size_t RunAt(const char* line, std::size_t size, std::size_t at) {
  std::size_t end = at;
  while (end < size && line[end] == '`') ++end;
  return end - at;
}

// A span opened by a run of n backticks closes at the next run of exactly n.
void BlankCodeSpans(char* line, std::size_t size) {
  for (std::size_t i = 0; i < size;) {
    if (line[i] != '`') {
      ++i;
      continue;
    }
    std::size_t open = RunAt(line, size, i), close = i + open;
    while (close < size) {
      if (line[close] != '`') {
        ++close;
        continue;
      }
      std::size_t run = RunAt(line, size, close);
      if (run == open) break;
      close += run;
    }
    if (close >= size) {
      i += open;
      continue;
    }
    std::memset(line + i, ' ', close + open - i);
    i = close + open;
  }
}

}  // namespace

FenceState BlankMarkdownCode(char* line, std::size_t size, FenceState fence) {
  FenceState marker = FenceOf(line, size);
  if (fence != 0 || marker != 0) {
    std::memset(line, ' ', size);
    if (fence == 0) return marker;
    return marker == fence ? 0 : fence;
  }
  BlankCodeSpans(line, size);
  return 0;
}

}  // namespace lsp
