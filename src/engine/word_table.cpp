// Loading the document into its check and splitting it into the word table by the check's rule.
#include "engine/word_table.h"

#include <algorithm>
#include <cstring>

#include "engine/markup_ranges.h"
#include "platform/posix/text_blocks.h"

namespace engine {
namespace {

// Every byte up to the first Ctrl-Z after the first byte or the end, at most a buffer's worth.
// The first byte is always taken, so an empty file gives the one byte Ctrl-Z.
std::uint32_t ReadDocumentBytes(platform::TextFile& file, std::vector<std::uint8_t>& into) {
  into[0] = platform::ReadByte(file);
  return 1 + static_cast<std::uint32_t>(
                 platform::ReadTextBytes(file, into.data() + 1, into.size() - 1));
}

// Every byte of the file, a Ctrl-Z too, at most limit of them; true when that reached the
// file's end. The buffer grows with the file, and is sized by it when the size is known.
bool ReadWholeFile(platform::TextFile& file, std::vector<std::uint8_t>& into, std::size_t limit) {
  into.clear();
  into.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.opened.size, limit)));
  while (file.pos < file.end || platform::RefillTextBuffer(file)) {
    std::size_t take = std::min(file.end - file.pos, limit - into.size());
    into.insert(into.end(), file.buffer.get() + file.pos, file.buffer.get() + file.pos + take);
    file.pos += take;
    if (into.size() == limit) return platform::AtPhysicalEnd(file);
  }
  return true;
}

// The whole file, as the PC load would take a file that ends at its first Ctrl-Z: an empty
// file gives the one byte Ctrl-Z.
std::uint32_t ReadWholeDocument(Check& check) {
  std::vector<std::uint8_t>& into = check.DocumentBuffer;
  check.DocumentLoadedWhole = ReadWholeFile(check.DocumentFile, into, check.Limits.documentBytes);
  if (into.empty()) into.push_back(platform::CtrlZ);
  return static_cast<std::uint32_t>(into.size());
}

// Records every word the rule finds; false when the table cannot hold them all.
bool SplitWords(Check& check) {
  check.WordTable.clear();
  bool fits = true;
  ForEachWord(check.Rule, LoadedText(check), check.Checked, [&](WordSpan span) {
    if (check.WordTable.size() == check.Limits.words) {
      fits = false;
      return;
    }
    check.WordTable.push_back({static_cast<Position>(span.start),
                               static_cast<std::uint8_t>(RecordedWordLength(span.length))});
  });
  return fits;
}

}  // namespace

bool OpenTextFile(platform::TextFile& file, std::string_view name) {
  return platform::OpenRead(file, name);
}

bool ResetTextFile(platform::TextFile& file) {
  return platform::ResetRead(file);
}

LoadResult LoadDocument(Check& check) {
  check.WordTable.clear();
  if (!ResetTextFile(check.DocumentFile)) return LoadResult::CannotReopen;
  check.DocumentFileEmpty = platform::AtPhysicalEnd(check.DocumentFile);
  check.DocumentLoadedWhole = false;
  if (check.Limits.ctrlZEndsText) {
    check.DocumentBuffer.resize(std::max<std::size_t>(check.Limits.documentBytes, 1));
    check.DocumentLength = ReadDocumentBytes(check.DocumentFile, check.DocumentBuffer);
  } else {
    check.DocumentLength = ReadWholeDocument(check);
  }
  check.Checked = MarkupRanges(check.Markup, LoadedText(check));
  if (!SplitWords(check)) return LoadResult::TooManyWords;
  SortWordTable(check);
  return LoadResult::Loaded;
}

std::size_t FoundWordEnd(const Check& check, std::size_t position) {
  std::string_view text = LoadedText(check);
  std::size_t end = CheckedRangeEnd(check.Checked, position, text.size());
  return WordEnd(check.Rule, text.substr(0, end), position);
}

WordText GetWordText(const Check& check, std::uint32_t i) {
  const WordEntry& entry = check.WordTable[i - 1];
  char text[WordTextCapacity];
  auto bytes = reinterpret_cast<const char*>(check.DocumentBuffer.data()) + entry.start;
  std::size_t n = ComparedTextOf(check.Rule, std::string_view(bytes, entry.length), text);
  return WordText(std::string_view(text, n));
}

bool TextLess(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  int order = n ? std::memcmp(a.data(), b.data(), n) : 0;
  return order != 0 ? order < 0 : a.size() < b.size();
}

}  // namespace engine
