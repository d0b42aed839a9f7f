// The data of one check, shared by the check engine, the viewer and the correction subsystem:
// the document buffer and its word table, the dictionary being scanned and the unknown-word
// list. Tables are 1-based in the system's vocabulary: entry k of a table is element [k - 1]
// of its array.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/word_rule.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_files.h"

namespace engine {

constexpr std::size_t DocumentCapacity = 64000;
constexpr std::size_t WordTableCapacity = 8000;
constexpr std::size_t UnknownCapacity = 100;

// A 0-based offset into DocumentBuffer, compared as an unsigned number everywhere.
using Position = std::uint16_t;
using WordText = platform::BoundedString<WordTextCapacity>;

struct WordEntry {
  Position start = 0;
  std::uint8_t length = 0;
};

struct DocumentState {
  std::uint8_t* DocumentBuffer = nullptr;  // DocumentCapacity bytes while a check runs
  std::uint32_t DocumentLength = 0;
  // The file held no byte when it was loaded: the one Ctrl-Z loaded is not the file's.
  bool DocumentFileEmpty = false;
  platform::TextFile DocumentFile;
  std::array<WordEntry, WordTableCapacity> WordTable{};
  std::uint32_t WordCount = 0;
};
inline DocumentState Document;

struct CheckState {
  platform::TextFile DictionaryFile;
  WordText DictionaryLine;
  std::array<Position, UnknownCapacity> UnknownList{};
  std::uint16_t UnknownCount = 0;
};
inline CheckState Check;

// The screen's word rule, byte by byte.
constexpr bool IsWordLetter(std::uint8_t c) {
  return IsByteLetter(c);
}

// Back to the state before any check; the caller gives back a buffer still held.
void ResetCheckData();

}  // namespace engine
