// Loading the document into its buffer and splitting it into the word table.
#include "engine/word_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/posix/text_blocks.h"

namespace engine {
namespace {

WordEntry& Entry(std::uint32_t i) {
  return Document.WordTable[i - 1];
}

// Every byte up to the first Ctrl-Z after the first byte or the end, at most a buffer's worth.
// The first byte is always taken, so an empty file gives the one byte Ctrl-Z.
std::uint32_t ReadDocumentBytes(platform::TextFile& file, std::uint8_t* into) {
  into[0] = platform::ReadByte(file);
  return 1 +
         static_cast<std::uint32_t>(platform::ReadTextBytes(file, into + 1, DocumentCapacity - 1));
}

std::uint8_t RecordedLength(std::uint32_t start, std::uint32_t end) {
  return static_cast<std::uint8_t>(RecordedWordLength(end - start));
}

// Records every maximal run of word letters; false when the table cannot hold them all.
bool SplitWords(const std::uint8_t* text, std::uint32_t length) {
  std::uint32_t count = 0;
  std::uint32_t p = 0;
  for (;;) {
    while (p < length && !WordLetterTable[text[p]]) ++p;
    if (p == length) break;
    if (count == WordTableCapacity) {
      Document.WordCount = count;
      return false;
    }
    std::uint32_t start = p;
    while (p < length && WordLetterTable[text[p]]) ++p;
    Document.WordTable[count++] = {static_cast<Position>(start), RecordedLength(start, p)};
  }
  Document.WordCount = count;
  return true;
}

}  // namespace

bool OpenTextFile(platform::TextFile& file, std::string_view name) {
  return platform::OpenRead(file, name);
}

bool ResetTextFile(platform::TextFile& file) {
  return platform::ResetRead(file);
}

LoadResult LoadDocument() {
  Document.WordCount = 0;
  if (!ResetTextFile(Document.DocumentFile)) return LoadResult::CannotReopen;
  Document.DocumentFileEmpty = platform::AtPhysicalEnd(Document.DocumentFile);
  Document.DocumentLength = ReadDocumentBytes(Document.DocumentFile, Document.DocumentBuffer);
  if (!SplitWords(Document.DocumentBuffer, Document.DocumentLength))
    return LoadResult::TooManyWords;
  SortWordTable();
  return LoadResult::Loaded;
}

WordText GetWordText(std::uint32_t i) {
  const WordEntry& entry = Entry(i);
  char text[WordTextCapacity];
  std::size_t n = WordTextOf(Document.DocumentBuffer + entry.start, entry.length, text);
  return WordText(std::string_view(text, n));
}

bool TextLess(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  int order = n ? std::memcmp(a.data(), b.data(), n) : 0;
  return order != 0 ? order < 0 : a.size() < b.size();
}

}  // namespace engine
