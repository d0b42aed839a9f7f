// The Debian word lists a dictionary for a language is made from: which package installs the
// list of each language tag, and under which file name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lexicon {

// Where Debian's word-list packages put their lists.
constexpr std::string_view DebianWordListFolder = "/usr/share/dict";

struct LanguageList {
  std::string_view tag;      // as hunspell and the locales name the language: fr, de_CH
  std::string_view package;  // the Debian package that installs the list
  std::string_view file;     // the list's name in DebianWordListFolder
  // Words the list lacks that the language elides before a vowel, one a line, each with its
  // apostrophe: the line that makes "qu'il" known with "il".
  std::string_view elisions = {};
};

std::span<const LanguageList> LanguageLists();

// The list of the tag: its own row, else the row of its language alone (fr_CA as fr); null for
// a tag of no known language.
const LanguageList* FindLanguageList(std::string_view tag);

// Every tag the table knows, for a message: "ca, da, de, ...".
std::string KnownLanguageTags();

// The list's path in folder.
std::string WordListPath(const LanguageList& list, std::string_view folder);

}  // namespace lexicon
