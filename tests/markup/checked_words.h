// The words a mode checks, as "word@offset" strings, so a case reads as the text it checks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

// Runs of letters inside the checked ranges, each with its offset in `text`. Every byte of 128
// and more counts as a letter, so a range that cuts a character shows its stray bytes.
std::vector<std::string> CheckedWords(Mode mode, std::string_view text);

struct WordsCase {
  std::string text;
  std::vector<std::string> words;
};

// Prints a case's text in a failure message.
inline std::ostream& operator<<(std::ostream& out, const WordsCase& c) {
  return out << '"' << c.text << '"';
}

}  // namespace markup
