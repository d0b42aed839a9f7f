// A user's personal word list: a plain list of one word a line, a hunspell personal dictionary
// or an aspell personal_ws-1.1 file. Each entry keeps its line as written, so the list can be
// written back in its own format; lookups go by the word's upper-cased text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "platform/pc/failure.h"

namespace lexicon {

enum class PersonalFormat {
  WordPerLine,  // a plain list, or hunspell's: "word", "word/flags", "*forbidden"
  Aspell,       // "personal_ws-1.1 LANG COUNT [ENCODING]", then one word a line
};

struct PersonalEntry {
  std::string written;  // the line as it stands, without its line end
  std::string text;     // what document words are compared with; empty: matches none
};

struct PersonalList {
  PersonalFormat format = PersonalFormat::WordPerLine;
  std::string header;                    // aspell's first line
  bool byteOrderMark = false;            // the file began with UTF-8's, which is kept
  bool crLf = false;                     // most lines ended with CR LF: all are written so
  std::vector<PersonalEntry> entries;    // in file order
  std::vector<std::string> sortedTexts;  // the non-empty texts, ascending, without repeats
  const engine::WordRule* rule = &engine::ByteWordRule;  // which words its lines may hold
};

// Names the personal list every program reads when none is given.
constexpr char PersonalListVariable[] = "WORDWARDEN_PERSONAL";
// The user's personal list: $WORDWARDEN_PERSONAL when set, else wordwarden/personal.txt in the
// user's data folder; empty when neither is known.
std::string DefaultPersonalListPath();

// The list, its words taken by the rule.
PersonalList ParsePersonalList(std::string_view bytes,
                               const engine::WordRule& rule = engine::ByteWordRule);

// The compared text a personal word is known by: empty when the rule would not find the word
// whole (it holds a byte that is no word letter).
std::string PersonalText(const engine::WordRule& rule, std::string_view word);

// key is a word text as the engine gives it (upper-cased, at most 80 bytes).
bool PersonalListHas(const PersonalList& list, std::string_view key);

// Adds word at the end, unless a word with its text is there already; false then.
bool AddPersonalWord(PersonalList& list, std::string_view word);

// The list in its own format, aspell's count brought up to date.
std::string PersonalListBytes(const PersonalList& list);

// Reads and parses the named file.
platform::Result<PersonalList> LoadPersonalList(
    std::string_view name, const engine::WordRule& rule = engine::ByteWordRule);

// Saves the words added to a list into the named file, which another program may have saved
// meanwhile: under a lock on its folder it is read again, the added words it lacks go at its
// end, and it is written in its own format by a temporary file and a rename. On success list
// becomes what was saved; otherwise the failure says why it could not be (its name empty).
platform::Outcome SaveAddedWords(std::string_view name, const std::vector<std::string>& added,
                                 PersonalList& list);

}  // namespace lexicon
