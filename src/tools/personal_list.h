// A user's personal word list: a plain list of one word a line, a hunspell personal dictionary
// or an aspell personal_ws-1.1 file. Each entry keeps its line as written, so the list can be
// written back in its own format; lookups go by the word's upper-cased text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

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
};

PersonalList ParsePersonalList(std::string_view bytes);

// The upper-cased word text a personal word is known by: the word letters A..Z, a..z and the
// apostrophe only, at most the first 80 compared; empty when the word holds any other byte.
std::string PersonalText(std::string_view word);

// key is a word text as the engine gives it (upper-cased, at most 80 bytes).
bool PersonalListHas(const PersonalList& list, std::string_view key);

// Adds word at the end, unless a word with its text is there already; false then.
bool AddPersonalWord(PersonalList& list, std::string_view word);

// The list in its own format, aspell's count brought up to date.
std::string PersonalListBytes(const PersonalList& list);

// Reads and parses the named file; false with the errno in error.
bool LoadPersonalList(std::string_view name, PersonalList& list, int& error);

// Saves the words added to a list into the named file, which another program may have saved
// meanwhile: under a lock on its folder it is read again, the added words it lacks go at its
// end, and it is written in its own format by a temporary file and a rename. On success list
// becomes what was saved; otherwise the reason it could not be.
std::string SaveAddedWords(std::string_view name, const std::vector<std::string>& added,
                           PersonalList& list);

}  // namespace tools
