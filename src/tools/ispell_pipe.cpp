// The pipe protocol's commands and response lines.
#include "tools/ispell_pipe.h"

#include <algorithm>
#include <cstdint>

#include "tools/list_output.h"
#include "tools/suggest.h"
#include "tools/word_rules.h"
#include "version.h"

namespace tools {
namespace {

struct WordSpan {
  std::size_t start = 0, length = 0;
};

std::vector<WordSpan> WordsOf(std::string_view line, std::size_t from) {
  std::vector<WordSpan> words;
  for (std::size_t i = from; i < line.size();) {
    if (!IsWordLetter(static_cast<std::uint8_t>(line[i]))) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && IsWordLetter(static_cast<std::uint8_t>(line[i]))) ++i;
    words.push_back({start, i - start});
  }
  return words;
}

std::size_t Offset(std::string_view line, std::size_t bytes, bool countCharacters) {
  if (!countCharacters) return bytes;
  CharacterCounter characters;
  characters.Take(line.substr(0, bytes));
  return characters.Count();
}

Lexicon LexiconOf(const PipeSession& session) {
  Lexicon lexicon;
  lexicon.dictionaries = session.dictionaries;
  lexicon.lists = {&session.personal.sortedTexts, &session.accepted};
  return lexicon;
}

// The response line of one unknown word at offset with its suggestions.
std::string UnknownWordLine(std::string_view word, std::size_t offset,
                            const std::vector<std::string>& suggestions) {
  std::string out;
  if (suggestions.empty()) return "# " + std::string(word) + " " + std::to_string(offset);
  out = "& " + std::string(word) + " " + std::to_string(suggestions.size()) + " " +
        std::to_string(offset) + ":";
  for (std::size_t k = 0; k < suggestions.size(); ++k)
    out += (k == 0 ? " " : ", ") + suggestions[k];
  return out;
}

struct CheckedWord {
  WordSpan span;
  bool known = false;
};

// The line's words from byte from on, each looked up in one batch.
std::vector<CheckedWord> CheckWords(const PipeSession& session, std::string_view line,
                                    std::size_t from) {
  std::vector<WordSpan> spans = WordsOf(line, from);
  std::vector<std::string> texts;
  for (const WordSpan& span : spans)
    texts.push_back(DictionaryText(line.substr(span.start, span.length)));
  std::vector<std::string> sorted = texts;
  std::vector<Probe> probes = LookUp(LexiconOf(session), sorted);
  std::vector<CheckedWord> words;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), texts[k], TextLess);
    words.push_back({spans[k], probes[static_cast<std::size_t>(at - sorted.begin())].found});
  }
  return words;
}

std::string CheckLine(PipeSession& session, std::string_view line, std::size_t from) {
  std::string out;
  for (const CheckedWord& checked : CheckWords(session, line, from)) {
    if (checked.known) {
      if (!session.terse) out += "*\n";
      continue;
    }
    std::string_view word = line.substr(checked.span.start, checked.span.length);
    out += UnknownWordLine(word, Offset(line, checked.span.start, session.countCharacters),
                           Suggest(LexiconOf(session), word));
    out += '\n';
  }
  return out + "\n";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The word a command names: the rest of its line, which must be one word, blanks around it
// being no part of it (as aspell takes "@ word").
bool CommandWord(std::string_view rest, std::string_view& word) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) return false;
  for (char c : rest)
    if (!IsWordLetter(static_cast<std::uint8_t>(c))) return false;
  word = rest;
  return true;
}

std::string LowerCase(std::string_view word) {
  std::string lower(word);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::string PipeBanner() {
  return std::string("@(#) International Ispell Version 3.1.20 (but really Wordwarden ") +
         std::string(wordwarden::Version) + ")";
}

std::string UnknownWords(const PipeSession& session, std::string_view line) {
  std::string out;
  for (const CheckedWord& checked : CheckWords(session, line, 0))
    if (!checked.known) {
      out += line.substr(checked.span.start, checked.span.length);
      out += '\n';
    }
  return out;
}

std::string Respond(PipeSession& session, std::string_view line) {
  if (line.empty()) return "\n";
  std::string_view rest = line.substr(1), word;
  switch (line.front()) {
    case '^':
      return CheckLine(session, line, 1);
    case '*':
      if (CommandWord(rest, word)) AddPersonalWord(session.personal, word);
      return {};
    case '&':
      if (CommandWord(rest, word)) AddPersonalWord(session.personal, LowerCase(word));
      return {};
    case '@':
      if (CommandWord(rest, word)) InsertSorted(session.accepted, DictionaryText(word));
      return {};
    case '#':
      if (session.savePersonal) {
        std::string failure = session.savePersonal(session);
        if (!failure.empty()) session.warnings.push_back(failure);
      }
      return {};
    case '!':
      session.terse = true;
      return {};
    case '%':
      session.terse = false;
      return {};
    case '~':
    case '+':
    case '-':
      return {};
    default:
      return CheckLine(session, line, 0);
  }
}

}  // namespace tools
