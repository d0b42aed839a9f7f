// The check engine written the plain way, a byte and a line at a time with built texts, for
// the tests and the fuzzer to hold the fast engine to: same buffer, same table order, same
// dictionary line, same unknown words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/document.h"
#include "platform/dos_files.h"

namespace reference {

struct Load {
  std::string buffer;
  std::vector<check::WordEntry> table;  // sorted
  bool tooManyWords = false;
};

inline std::string WordText(const std::string& buffer, const check::WordEntry& entry) {
  std::string text = buffer.substr(entry.start, std::min<std::size_t>(entry.length, 80));
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

inline bool Greater(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]);
  return a.size() > b.size();
}

// Shell sort with halving gaps, exchanging entries, comparing built texts (built once, and
// exchanged with their entries).
inline void Sort(const std::string& buffer, std::vector<check::WordEntry>& table) {
  std::size_t count = table.size();
  std::vector<std::string> texts;
  for (const check::WordEntry& entry : table) texts.push_back(WordText(buffer, entry));
  for (std::size_t gap = count / 2; gap > 0; gap /= 2)
    for (std::size_t i = gap + 1; i <= count; ++i)
      for (std::size_t j = i - gap; j > 0; j -= gap) {
        if (!Greater(texts[j - 1], texts[j + gap - 1])) break;
        std::swap(table[j - 1], table[j + gap - 1]);
        std::swap(texts[j - 1], texts[j + gap - 1]);
        if (j <= gap) break;
      }
}

inline std::uint8_t RecordedLength(std::size_t start, std::size_t end) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(end - start, 254));
}

// The load a byte at a time, words found as the bytes come in.
inline Load LoadFile(platform::TextFile& file) {
  Load load;
  bool inWord = false;
  std::size_t start = 0;
  do {
    std::uint8_t c = platform::ReadByte(file);
    std::size_t p = load.buffer.size();
    if (!inWord && check::IsWordLetter(c)) {
      if (load.table.size() == check::WordTableCapacity) {
        load.tooManyWords = true;
        return load;
      }
      load.table.push_back({static_cast<check::Position>(p), 0});
      start = p;
      inWord = true;
    } else if (inWord && !check::IsWordLetter(c)) {
      load.table.back().length = RecordedLength(start, p);
      inWord = false;
    }
    load.buffer.push_back(static_cast<char>(c));
  } while (!platform::AtEnd(file) && load.buffer.size() < check::DocumentCapacity);
  if (inWord) load.table.back().length = RecordedLength(start, load.buffer.size());
  Sort(load.buffer, load.table);
  return load;
}

struct Scan {
  std::vector<check::Position> unknown;  // in document order
  bool tooManyUnknown = false;
  std::string lastLine;
};

inline bool Seek(platform::TextFile& dictionary, std::string& line, const std::string& word) {
  if (Greater(word, line)) {
    platform::BoundedString<platform::TextLineCapacity> read;
    do {
      platform::ReadLine(dictionary, read);
      line = read.Str();
    } while (Greater(word, line) && !platform::AtEnd(dictionary));
  }
  return line == word;
}

// Every word is looked up, also past the dictionary's end; the 101st unknown stops the scan.
inline Scan ScanFile(platform::TextFile& dictionary, const Load& load) {
  Scan scan;
  for (const check::WordEntry& entry : load.table) {
    if (Seek(dictionary, scan.lastLine, WordText(load.buffer, entry))) continue;
    if (scan.unknown.size() == check::UnknownCapacity) {
      scan.tooManyUnknown = true;
      break;
    }
    scan.unknown.push_back(entry.start);
  }
  std::sort(scan.unknown.begin(), scan.unknown.end());
  return scan;
}

}  // namespace reference
