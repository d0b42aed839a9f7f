// Making a dictionary of the words of word lists and dictionaries, and checking that a file is
// one (UTF-8 in upper case and composed, CR LF line ends, ascending, each once, lines of at
// most 80 bytes). Inputs are read as
// streams; only the words of a dictionary being made are held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "platform/pc/failure.h"

namespace lexicon {

// The lines of word lists left out of a dictionary being made.
struct WordListCounts {
  std::size_t digits = 0;       // lines holding a digit
  std::size_t blanks = 0;       // lines holding a space or a tab
  std::size_t hyphens = 0;      // lines holding a hyphen
  std::size_t invalidUtf8 = 0;  // lines holding bytes that are no UTF-8 character
  std::size_t otherBytes = 0;   // lines holding other bytes the rule finds in no word
  std::size_t tooLong = 0;      // lines over the bytes a line's compared part holds
};

// How a word list's bytes are read: as UTF-8, or as Latin-1 turned into UTF-8.
enum class ListEncoding : std::uint8_t { Utf8, Latin1 };

// The words gathered as the dictionary holds them, one after another in one text, with where
// each starts.
struct GatheredWords {
  std::string text;
  std::vector<std::uint32_t> starts;
  std::vector<std::uint8_t> lengths;
  std::string_view Word(std::size_t k) const { return {text.data() + starts[k], lengths[k]}; }
};

// Takes the words of the named word list (or dictionary; "-" is standard input): a line is a
// word when the rule finds it whole, or when it is such a word and one apostrophe after it (an
// elided French "L'", which a word after its apostrophe completes). Lines end at LF, with or
// without a CR before it. A word is kept as its compared text.
platform::Outcome GatherList(const std::string& name, const engine::WordRule& rule,
                             GatheredWords& words, WordListCounts& counts,
                             ListEncoding encoding = ListEncoding::Utf8);

// The same for a word list held whole.
void GatherLines(std::string_view list, const engine::WordRule& rule, GatheredWords& words,
                 WordListCounts& counts);

// The words in the string order, each once.
std::vector<std::uint32_t> SortedWords(const GatheredWords& words);

// The dictionary's bytes, a large piece at a time.
void WriteDictionary(const GatheredWords& words, const std::vector<std::uint32_t>& order,
                     const std::function<void(std::string_view bytes)>& write);

// What a check of a dictionary found: its line count and no fault, or the first fault and the
// line it is on.
struct DictionaryCheck {
  std::size_t lines = 0;
  std::string fault;
};

// Reads the named dictionary ("-" is standard input) as the scan does, to its first fault.
platform::Result<DictionaryCheck> CheckDictionary(const std::string& name);

}  // namespace lexicon
