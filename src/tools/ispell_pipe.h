// The ispell pipe protocol that editors speak: one input line in, its response out, with the
// state a session keeps (terse mode, the personal list, the words accepted for the session).
// Reading, writing and saving are the caller's, so the whole protocol runs without a process.
// A line's words are looked up a batch at a time and its response handed on in pieces, so a
// line of any length is answered in memory of about its own size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/personal_list.h"
#include "engine/lexicon/suggest.h"
#include "engine/word_rule.h"
#include "markup/markup.h"
#include "platform/pc/failure.h"

namespace tools {

// Words of a line looked up together.
constexpr std::size_t WordBatchCapacity = 4096;
// The most bytes of the lines before that a markup mode reads a line with: what is open there
// (a math formula, a tag, a fence) goes on into the line. A blank line, and a change of mode,
// starts afresh.
constexpr std::size_t PipeContextBytes = 16 * 1024;

struct PipeSession {
  const engine::WordRule* rule = &engine::ByteWordRule;  // what a word of a line is
  std::vector<lexicon::SortedDictionary*> dictionaries;
  lexicon::PersonalList personal;     // grown by `*` and `&`
  std::vector<std::string> added;     // the words `*` and `&` added since the last save
  std::vector<std::string> accepted;  // dictionary texts accepted by `@`, sorted
  bool terse = false;                 // known words get no response line
  bool countCharacters = true;        // offsets in UTF-8 characters, else in bytes
  // The markup left out of the check: `+` (TeX, or the mode named after it) and `-` (back to
  // the mode the session started in) change it, as ispell's commands do.
  markup::Mode mode = markup::Mode::Text;
  markup::Mode startMode = markup::Mode::Text;
  std::string context;  // the lines of the paragraph so far, for the modes that read back
  // Saves the personal list for `#` (it may take in the words others saved meanwhile).
  std::function<platform::Outcome(PipeSession&)> savePersonal;
  // What failed and was gone on from (a save, a dictionary that cannot be read): for standard
  // error, taken by the caller.
  std::vector<platform::Failure> warnings;
  lexicon::SuggestionCache nearMisses;
};

// Takes a response piece by piece, as it is made.
using ResponseWriter = std::function<void(std::string_view piece)>;

// The banner a client reads first, without its line end.
std::string PipeBanner();

// The response to one input line (its line end removed): nothing after a command, else one
// line per word and an empty line.
void Respond(PipeSession& session, std::string_view line, const ResponseWriter& write);
std::string Respond(PipeSession& session, std::string_view line);

// ispell's list mode: the line's unknown words, one a line, commands being text.
void UnknownWords(PipeSession& session, std::string_view line, const ResponseWriter& write);
std::string UnknownWords(PipeSession& session, std::string_view line);

}  // namespace tools
