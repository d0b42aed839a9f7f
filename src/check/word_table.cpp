// Loading the document into its buffer, the word table and its sort.
#include "check/word_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace check {
namespace {

WordEntry& Entry(std::uint32_t i) {
  return Document.WordTable[i - 1];
}

// Every byte up to the first Ctrl-Z after the first byte or the end, at most a buffer's worth.
// The first byte is always taken, so an empty file gives the one byte Ctrl-Z.
std::uint32_t ReadDocumentBytes(platform::TextFile& file, std::uint8_t* into) {
  std::uint32_t p = 0;
  into[p++] = platform::ReadByte(file);
  while (p < DocumentCapacity && !platform::AtEnd(file)) into[p++] = platform::ReadByte(file);
  return p;
}

std::uint8_t RecordedLength(std::uint32_t start, std::uint32_t end) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(end - start, WordLengthLimit));
}

// Records every maximal run of word letters; false when the table cannot hold them all.
bool SplitWords(const std::uint8_t* text, std::uint32_t length) {
  std::uint32_t count = 0;
  std::uint32_t p = 0;
  for (;;) {
    while (p < length && !IsWordLetter(text[p])) ++p;
    if (p == length) break;
    if (count == WordTableCapacity) {
      Document.WordCount = count;
      return false;
    }
    std::uint32_t start = p;
    while (p < length && IsWordLetter(text[p])) ++p;
    Document.WordTable[count++] = {static_cast<Position>(start), RecordedLength(start, p)};
  }
  Document.WordCount = count;
  return true;
}

std::size_t TextLength(const WordEntry& entry) {
  return std::min<std::size_t>(entry.length, WordTextCapacity);
}

// The string order of the two word texts, read in place instead of built: the same answer
// without copying two texts for every comparison.
bool TextGreater(const WordEntry& a, const WordEntry& b) {
  const std::uint8_t* pa = Document.DocumentBuffer + a.start;
  const std::uint8_t* pb = Document.DocumentBuffer + b.start;
  std::size_t na = TextLength(a), nb = TextLength(b);
  std::size_t n = std::min(na, nb);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t ca = UpperCase(pa[i]), cb = UpperCase(pb[i]);
    if (ca != cb) return ca > cb;
  }
  return na > nb;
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
  Document.DocumentLength = ReadDocumentBytes(Document.DocumentFile, Document.DocumentBuffer);
  if (!SplitWords(Document.DocumentBuffer, Document.DocumentLength))
    return LoadResult::TooManyWords;
  SortWordTable();
  return LoadResult::Loaded;
}

WordText GetWordText(std::uint32_t i) {
  const WordEntry& entry = Entry(i);
  char text[WordTextCapacity];
  std::size_t n = TextLength(entry);
  for (std::size_t k = 0; k < n; ++k)
    text[k] = static_cast<char>(UpperCase(Document.DocumentBuffer[entry.start + k]));
  return WordText(std::string_view(text, n));
}

void SwapWordEntries(std::uint32_t i, std::uint32_t j) {
  std::swap(Entry(i), Entry(j));
}

void SortWordTable() {
  const std::uint32_t count = Document.WordCount;
  for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) {
    for (std::uint32_t i = gap + 1; i <= count; ++i) {
      for (std::uint32_t j = i - gap; j > 0; j -= gap) {
        if (!TextGreater(Entry(j), Entry(j + gap))) break;
        SwapWordEntries(j, j + gap);
        if (j <= gap) break;
      }
    }
  }
}

bool TextLess(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  int order = n ? std::memcmp(a.data(), b.data(), n) : 0;
  return order != 0 ? order < 0 : a.size() < b.size();
}

}  // namespace check
