// The words a mode checks, as "word@offset" strings, so a case reads as the text it checks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

// Runs of ASCII letters inside the checked ranges, each with its offset in `text`.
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
