// The pipe protocol's commands and response lines.
#include "tools/ispell_pipe.h"

#include <algorithm>
#include <cstdint>

#include "engine/markup_ranges.h"
#include "engine/word_table.h"
#include "tools/list_output.h"
#include "version.h"

namespace tools {
namespace {

using engine::WordSpan;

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

lexicon::Lexicon LexiconOf(const PipeSession& session) {
  lexicon::Lexicon known;
  known.elides = session.rule->kind != engine::WordRuleKind::Bytes;
  known.dictionaries = session.dictionaries;
  known.lists = {&session.personal.sortedTexts, &session.accepted};
  return known;
}

// A failure the session goes on after, said once for each response.
void Warn(PipeSession& session, const platform::Failure& failure) {
  auto same = [&](const platform::Failure& warned) {
    return warned.name == failure.name && warned.Reason() == failure.Reason();
  };
  if (std::none_of(session.warnings.begin(), session.warnings.end(), same))
    session.warnings.push_back(failure);
}

// What the sources that can be read know of the texts (sorted and deduplicated in place): a
// dictionary that fails is warned of and left out of this answer, and asked again next time.
std::vector<lexicon::Probe> KnownOf(PipeSession& session, std::vector<std::string>& texts) {
  lexicon::Lexicon known = LexiconOf(session);
  for (;;) {
    platform::Result<std::vector<lexicon::Probe>> probes = lexicon::LookUp(known, texts);
    if (probes) return std::move(*probes);
    Warn(session, probes.Error());
    auto failed = std::find_if(known.dictionaries.begin(), known.dictionaries.end(),
                               [&](const lexicon::SortedDictionary* dictionary) {
                                 return dictionary->name == probes.Error().name;
                               });
    if (failed == known.dictionaries.end()) return std::vector<lexicon::Probe>(texts.size());
    known.dictionaries.erase(failed);
  }
}

// The near misses of an unknown word; none when a dictionary cannot be read.
std::vector<std::string> NearMisses(PipeSession& session, std::string_view word) {
  platform::Result<std::vector<std::string>> found =
      session.nearMisses.For(LexiconOf(session), word);
  if (found) return std::move(*found);
  Warn(session, found.Error());
  return {};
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
std::vector<CheckedWord> CheckWords(PipeSession& session, std::string_view line,
                                    const std::vector<WordSpan>& spans) {
  std::vector<std::string> texts;
  for (const WordSpan& span : spans)
    texts.push_back(engine::ComparedText(*session.rule, line.substr(span.start, span.length)));
  std::vector<std::string> sorted = texts;
  std::vector<lexicon::Probe> probes = KnownOf(session, sorted);
  std::vector<CheckedWord> words;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), texts[k], engine::TextLess);
    words.push_back({spans[k], probes[static_cast<std::size_t>(at - sorted.begin())].found});
  }
  return words;
}

// Text's addresses lie within a line; the markup modes read it after the paragraph so far.
bool ReadsBack(markup::Mode mode) {
  return mode != markup::Mode::None && mode != markup::Mode::Text;
}

bool IsBlankLine(std::string_view text) {
  return text.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// The part of text the session's mode checks, the context before it read first.
engine::CheckedRanges CheckedPart(PipeSession& session, std::string_view text) {
  if (!ReadsBack(session.mode)) return engine::MarkupRanges(session.mode, text);
  std::string read = session.context;
  read.append(text);
  std::vector<markup::Range> ranges = markup::CheckedRanges(session.mode, read);
  return engine::ToCheckedRanges(ranges, session.context.size(), text.size());
}

// The paragraph so far, at most PipeContextBytes of it from a line's start.
void Remember(PipeSession& session, std::string_view text) {
  if (!ReadsBack(session.mode)) return;
  if (IsBlankLine(text)) return session.context.clear();
  session.context.append(text).push_back('\n');
  if (session.context.size() <= PipeContextBytes) return;
  std::size_t cut = session.context.find('\n', session.context.size() - PipeContextBytes);
  session.context.erase(0, cut + 1);
}

// Hands take the line's words from byte from on, as the session's rule finds them in what its
// mode checks, a checked batch of at most WordBatchCapacity at a time.
template <typename Take>
void ForEachWordBatch(PipeSession& session, std::string_view line, std::size_t from, Take take) {
  std::vector<WordSpan> spans;
  std::string_view text = line.substr(from);
  engine::CheckedRanges checked = CheckedPart(session, text);
  Remember(session, text);
  engine::ForEachWord(*session.rule, text, checked, [&](WordSpan span) {
    spans.push_back({from + span.start, span.length});
    if (spans.size() < WordBatchCapacity) return;
    take(CheckWords(session, line, spans));
    spans.clear();
  });
  if (!spans.empty()) take(CheckWords(session, line, spans));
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
      AddUnknownWord(out, word, offsets.At(checked.span.start), NearMisses(session, word));
    }
    out.Flush();
  });
  out.Add("\n");
  out.Flush();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// `+` alone is TeX, as in ispell, and so is a name it does not know; `+NAME` names a mode.
void SwitchMode(PipeSession& session, std::string_view name) {
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  session.mode =
      name.empty() ? markup::Mode::Tex : markup::ModeNamed(name).value_or(markup::Mode::Tex);
  session.context.clear();
}

// The word a command names: the rest of its line, which must be one word, blanks around it
// being no part of it (as aspell takes "@ word").
bool CommandWord(const PipeSession& session, std::string_view rest, std::string_view& word) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  if (!engine::IsWholeWord(*session.rule, rest)) return false;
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
  if (!lexicon::AddPersonalWord(session.personal, word)) return;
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

void UnknownWords(PipeSession& session, std::string_view line, const ResponseWriter& write) {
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

std::string UnknownWords(PipeSession& session, std::string_view line) {
  return Collected([&](const ResponseWriter& write) { UnknownWords(session, line, write); });
}

void Respond(PipeSession& session, std::string_view line, const ResponseWriter& write) {
  if (line.empty()) return write("\n");
  std::string_view rest = line.substr(1), word;
  switch (line.front()) {
    case '^':
      return CheckLine(session, line, 1, write);
    case '*':
      if (CommandWord(session, rest, word)) AddPersonal(session, word);
      return;
    case '&':
      if (CommandWord(session, rest, word)) AddPersonal(session, LowerCase(word));
      return;
    case '@':
      if (CommandWord(session, rest, word)) {
        lexicon::InsertSorted(session.accepted, engine::ComparedText(*session.rule, word));
        session.nearMisses.Forget();
      }
      return;
    case '#':
      if (session.savePersonal) {
        if (platform::Outcome failure = session.savePersonal(session)) Warn(session, *failure);
        session.nearMisses.Forget();  // the save may have brought others' words
      }
      return;
    case '!':
      session.terse = true;
      return;
    case '%':
      session.terse = false;
      return;
    case '+':
      return SwitchMode(session, rest);
    case '-':
      session.mode = session.startMode;
      session.context.clear();
      return;
    case '~':
      return;
    default:
      return CheckLine(session, line, 0, write);
  }
}

std::string Respond(PipeSession& session, std::string_view line) {
  return Collected([&](const ResponseWriter& write) { Respond(session, line, write); });
}

}  // namespace tools
