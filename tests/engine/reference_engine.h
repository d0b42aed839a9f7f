// The check engine written the plain way, a byte and a line at a time with built texts, for
// the tests and the fuzzer to hold the fast engine to: same buffer, same table order, same
// dictionary line, same unknown words.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/document.h"
#include "platform/pc/dos_files.h"

namespace reference {

struct Load {
  std::string buffer;
  std::vector<engine::WordEntry> table;  // sorted
  bool tooManyWords = false;
};

inline std::string WordText(const std::string& buffer, const engine::WordEntry& entry) {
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
inline void Sort(const std::string& buffer, std::vector<engine::WordEntry>& table) {
  std::size_t count = table.size();
  std::vector<std::string> texts;
  for (const engine::WordEntry& entry : table) texts.push_back(WordText(buffer, entry));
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
    if (!inWord && engine::IsByteLetter(c)) {
      if (load.table.size() == engine::WordTableCapacity) {
        load.tooManyWords = true;
        return load;
      }
      load.table.push_back({static_cast<engine::Position>(p), 0});
      start = p;
      inWord = true;
    } else if (inWord && !engine::IsByteLetter(c)) {
      load.table.back().length = RecordedLength(start, p);
      inWord = false;
    }
    load.buffer.push_back(static_cast<char>(c));
  } while (!platform::AtEnd(file) && load.buffer.size() < engine::DocumentCapacity);
  if (inWord) load.table.back().length = RecordedLength(start, load.buffer.size());
  Sort(load.buffer, load.table);
  return load;
}

struct Scan {
  std::vector<engine::Position> unknown;  // in document order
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
  for (const engine::WordEntry& entry : load.table) {
    if (Seek(dictionary, scan.lastLine, WordText(load.buffer, entry))) continue;
    if (scan.unknown.size() == engine::UnknownCapacity) {
      scan.tooManyUnknown = true;
      break;
    }
    scan.unknown.push_back(entry.start);
  }
  std::sort(scan.unknown.begin(), scan.unknown.end());
  return scan;
}

}  // namespace reference

namespace reference {

// An occurrence of a whole document: where it starts and the length it records.
struct WholeOccurrence {
  std::size_t start = 0, length = 0;
  bool operator==(const WholeOccurrence&) const = default;
};

inline std::string UpperText(const std::string& document, const WholeOccurrence& word) {
  std::string text = document.substr(word.start, std::min<std::size_t>(word.length, 80));
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Every word of a document of any size, found a byte at a time with Ctrl-Z an ordinary byte;
// the distinct texts sorted and looked up in one plain forward scan of the dictionary; the
// occurrences of the unknown ones in document order.
inline std::vector<WholeOccurrence> WholeUnknown(const std::string& document,
                                                 const std::string& dictionaryPath) {
  std::vector<WholeOccurrence> words;
  for (std::size_t p = 0; p < document.size();) {
    if (!engine::IsByteLetter(static_cast<std::uint8_t>(document[p]))) {
      ++p;
      continue;
    }
    std::size_t start = p;
    while (p < document.size() && engine::IsByteLetter(static_cast<std::uint8_t>(document[p]))) ++p;
    words.push_back({start, RecordedLength(start, p)});
  }
  auto less = [](const std::string& a, const std::string& b) { return Greater(b, a); };
  std::vector<std::string> texts;
  for (const WholeOccurrence& word : words) texts.push_back(UpperText(document, word));
  std::vector<std::string> distinct = texts;
  std::sort(distinct.begin(), distinct.end(), less);
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  platform::TextFile dictionary;
  std::vector<std::string> unknown;
  if (platform::OpenRead(dictionary, dictionaryPath)) {
    std::string line;
    for (const std::string& text : distinct)
      if (!Seek(dictionary, line, text)) unknown.push_back(text);
    platform::Close(dictionary);
  }
  std::vector<WholeOccurrence> listed;
  for (std::size_t k = 0; k < words.size(); ++k)
    if (std::binary_search(unknown.begin(), unknown.end(), texts[k], less))
      listed.push_back(words[k]);
  return listed;
}

// The lister's lines for those occurrences in the gnu form, columns in bytes with tab stops
// every 8 columns.
inline std::string GnuLines(const std::string& name, const std::string& document,
                            const std::vector<WholeOccurrence>& unknown) {
  std::string lines;
  std::size_t line = 1, column = 0, scanned = 0;
  for (const WholeOccurrence& word : unknown) {
    for (; scanned < word.start; ++scanned) {
      char c = document[scanned];
      bool crBeforeLf = c == '\r' && scanned + 1 < document.size() && document[scanned + 1] == '\n';
      if ((c == '\n' || c == '\r') && !crBeforeLf) {
        ++line;
        column = 0;
      } else if (c == '\t') {
        column += 8 - column % 8;
      } else if (!crBeforeLf) {
        ++column;
      }
    }
    lines += name + ":" + std::to_string(line) + ":" + std::to_string(column + 1) + ": " +
             document.substr(word.start, word.length) + "\n";
  }
  return lines;
}

}  // namespace reference
