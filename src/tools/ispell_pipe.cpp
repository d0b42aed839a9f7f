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

// Up to WordBatchCapacity words of the line from byte from on; where the next batch starts.
std::size_t NextWords(std::string_view line, std::size_t from, std::vector<WordSpan>& words) {
  words.clear();
  std::size_t i = from;
  while (i < line.size() && words.size() < WordBatchCapacity) {
    if (!IsWordLetter(static_cast<std::uint8_t>(line[i]))) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && IsWordLetter(static_cast<std::uint8_t>(line[i]))) ++i;
    words.push_back({start, i - start});
  }
  return i;
}

// A word's offset in its line, found on from the word before, so a long line is counted once.
class OffsetCounter {
 public:
  OffsetCounter(std::string_view line, bool countCharacters)
      : line_(line), countCharacters_(countCharacters) {}
  // bytes: the word's start, no smaller than the last one asked about.
  std::size_t At(std::size_t bytes) {
    if (!countCharacters_) return bytes;
    characters_.Take(line_.substr(counted_, bytes - counted_));
    counted_ = bytes;
    return static_cast<std::size_t>(characters_.Count());
  }

 private:
  std::string_view line_;
  bool countCharacters_;
  CharacterCounter characters_;
  std::size_t counted_ = 0;
};

Lexicon LexiconOf(const PipeSession& session) {
  Lexicon lexicon;
  lexicon.dictionaries = session.dictionaries;
  lexicon.lists = {&session.personal.sortedTexts, &session.accepted};
  return lexicon;
}

// Gathers a response's small pieces to hand them on together; a long one, a word of a long run
// of letters, goes straight on rather than being copied.
class GatheredResponse {
 public:
  explicit GatheredResponse(const ResponseWriter& write) : write_(write) {}
  void Add(std::string_view piece) {
    if (piece.size() < DirectPieceBytes) {
      gathered_ += piece;
      return;
    }
    Flush();
    write_(piece);
  }
  void Flush() {
    if (!gathered_.empty()) write_(gathered_);
    gathered_.clear();
  }

 private:
  static constexpr std::size_t DirectPieceBytes = 4096;
  const ResponseWriter& write_;
  std::string gathered_;
};

// The response line of one unknown word at offset with its suggestions.
void AddUnknownWord(GatheredResponse& out, std::string_view word, std::size_t offset,
                    const std::vector<std::string>& suggestions) {
  out.Add(suggestions.empty() ? "# " : "& ");
  out.Add(word);
  std::string rest = " ";
  if (!suggestions.empty()) rest += std::to_string(suggestions.size()) + " ";
  rest += std::to_string(offset);
  for (std::size_t k = 0; k < suggestions.size(); ++k)
    rest += (k == 0 ? ": " : ", ") + suggestions[k];
  out.Add(rest + "\n");
}

struct CheckedWord {
  WordSpan span;
  bool known = false;
};

// The words of one batch, looked up together.
std::vector<CheckedWord> CheckWords(const PipeSession& session, std::string_view line,
                                    const std::vector<WordSpan>& spans) {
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

// Hands take the line's words from byte from on, a checked batch at a time.
template <typename Take>
void ForEachWordBatch(const PipeSession& session, std::string_view line, std::size_t from,
                      Take take) {
  std::vector<WordSpan> spans;
  for (std::size_t at = from;;) {
    at = NextWords(line, at, spans);
    if (spans.empty()) return;
    take(CheckWords(session, line, spans));
  }
}

void CheckLine(PipeSession& session, std::string_view line, std::size_t from,
               const ResponseWriter& write) {
  OffsetCounter offsets(line, session.countCharacters);
  GatheredResponse out(write);
  ForEachWordBatch(session, line, from, [&](const std::vector<CheckedWord>& words) {
    for (const CheckedWord& checked : words) {
      if (checked.known) {
        if (!session.terse) out.Add("*\n");
        continue;
      }
      std::string_view word = line.substr(checked.span.start, checked.span.length);
      AddUnknownWord(out, word, offsets.At(checked.span.start),
                     session.nearMisses.For(LexiconOf(session), word));
    }
    out.Flush();
  });
  out.Add("\n");
  out.Flush();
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

// Suggestions worked out before may miss the word that is known now.
void AddPersonal(PipeSession& session, std::string_view word) {
  if (!AddPersonalWord(session.personal, word)) return;
  session.added.emplace_back(word);
  session.nearMisses.Forget();
}

std::string Collected(const std::function<void(const ResponseWriter&)>& respond) {
  std::string out;
  respond([&out](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace

std::string PipeBanner() {
  return std::string("@(#) International Ispell Version 3.1.20 (but really Wordwarden ") +
         std::string(wordwarden::Version) + ")";
}

void UnknownWords(const PipeSession& session, std::string_view line, const ResponseWriter& write) {
  GatheredResponse out(write);
  ForEachWordBatch(session, line, 0, [&](const std::vector<CheckedWord>& words) {
    for (const CheckedWord& checked : words)
      if (!checked.known) {
        out.Add(line.substr(checked.span.start, checked.span.length));
        out.Add("\n");
      }
    out.Flush();
  });
}

std::string UnknownWords(const PipeSession& session, std::string_view line) {
  return Collected([&](const ResponseWriter& write) { UnknownWords(session, line, write); });
}

void Respond(PipeSession& session, std::string_view line, const ResponseWriter& write) {
  if (line.empty()) return write("\n");
  std::string_view rest = line.substr(1), word;
  switch (line.front()) {
    case '^':
      return CheckLine(session, line, 1, write);
    case '*':
      if (CommandWord(rest, word)) AddPersonal(session, word);
      return;
    case '&':
      if (CommandWord(rest, word)) AddPersonal(session, LowerCase(word));
      return;
    case '@':
      if (CommandWord(rest, word)) {
        InsertSorted(session.accepted, DictionaryText(word));
        session.nearMisses.Forget();
      }
      return;
    case '#':
      if (session.savePersonal) {
        std::string failure = session.savePersonal(session);
        if (!failure.empty()) session.warnings.push_back(failure);
        session.nearMisses.Forget();  // the save may have brought others' words
      }
      return;
    case '!':
      session.terse = true;
      return;
    case '%':
      session.terse = false;
      return;
    case '~':
    case '+':
    case '-':
      return;
    default:
      return CheckLine(session, line, 0, write);
  }
}

std::string Respond(PipeSession& session, std::string_view line) {
  return Collected([&](const ResponseWriter& write) { Respond(session, line, write); });
}

}  // namespace tools
