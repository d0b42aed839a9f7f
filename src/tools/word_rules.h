// The engine's word rules as the tools use them: which bytes make words, how a word's text is
// formed for comparing, and the order of the dictionary's lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/document.h"
#include "engine/word_table.h"

namespace tools {

using engine::IsWordLetter;
using engine::TextLess;
using engine::UpperCase;
constexpr std::size_t WordTextLimit = engine::WordTextCapacity;

// The word's text as the dictionary holds it: upper-cased, cut to the bytes the scan compares.
inline std::string DictionaryText(std::string_view word) {
  std::string text(word.substr(0, WordTextLimit));
  for (char& c : text) c = static_cast<char>(UpperCase(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace tools
