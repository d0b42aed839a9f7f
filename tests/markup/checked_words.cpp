// Splits checked ranges into words the way the checker's letters do, for readable cases.
#include "checked_words.h"

#include <cstddef>
#include <string>

namespace markup {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::vector<std::string> CheckedWords(Mode mode, std::string_view text) {
  std::vector<std::string> words;
  for (Range range : CheckedRanges(mode, text)) {
    std::size_t at = range.start;
    while (at < range.end) {
      if (!IsLetter(text[at])) {
        ++at;
        continue;
      }
      std::size_t start = at;
      while (at < range.end && IsLetter(text[at])) ++at;
      words.push_back(std::string(text.substr(start, at - start)) + "@" + std::to_string(start));
    }
  }
  return words;
}

}  // namespace markup
