// The table of Debian word lists by language tag; each path is the one the package's contents
// name (dpkg -c on the package).
#include "engine/lexicon/language_lists.h"

#include <array>

namespace lexicon {
namespace {

constexpr std::array Lists = {
    LanguageList{"ca", "wcatalan", "catalan"},
    LanguageList{"da", "wdanish", "danish"},
    LanguageList{"de", "wngerman", "ngerman"},
    LanguageList{"de_CH", "wswiss", "swiss"},
    LanguageList{"de_DE", "wngerman", "ngerman"},
    LanguageList{"en_CA", "wcanadian", "canadian-english"},
    LanguageList{"en_GB", "wbritish", "british-english"},
    LanguageList{"en_US", "wamerican", "american-english"},
    LanguageList{"es", "wspanish", "spanish"},
    // wfrench has c' d' j' l' m' n' s' t', not the elided que and its compounds.
    LanguageList{"fr", "wfrench", "french",
                 "jusqu'\nlorsqu'\npresqu'\npuisqu'\nqu'\nquelqu'\nquoiqu'\n"},
    LanguageList{"it", "witalian", "italian"},
    LanguageList{"nb", "wnorwegian", "bokmaal"},
    LanguageList{"nl", "wdutch", "dutch"},
    LanguageList{"nn", "wnorwegian", "nynorsk"},
    LanguageList{"no", "wnorwegian", "bokmaal"},
    LanguageList{"pl", "wpolish", "polish"},
    LanguageList{"pt", "wportuguese", "portuguese"},
    LanguageList{"pt_BR", "wbrazilian", "brazilian"},
    LanguageList{"pt_PT", "wportuguese", "portuguese"},
    LanguageList{"sv", "wswedish", "swedish"},
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrDigit(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9');
}

// The language of a tag such as fr_CA or fr-CA (a region of letters and digits); empty when the
// tag has no such form, so nothing but a tag becomes a file name.
std::string_view LanguageOf(std::string_view tag) {
  std::size_t cut = tag.find_first_of("_-");
  std::string_view language = tag.substr(0, cut);
  if (language.size() < 2 || language.size() > 3) return {};
  for (char c : language)
    if (!IsLetter(c)) return {};
  if (cut == std::string_view::npos) return language;
  std::string_view region = tag.substr(cut + 1);
  if (region.empty()) return {};
  for (char c : region)
    if (!IsLetterOrDigit(c)) return {};
  return language;
}

const LanguageList* Row(std::string_view tag) {
  for (const LanguageList& list : Lists)
    if (list.tag == tag) return &list;
  return nullptr;
}

}  // namespace

std::span<const LanguageList> LanguageLists() {
  return Lists;
}

const LanguageList* FindLanguageList(std::string_view tag) {
  std::string_view language = LanguageOf(tag);
  if (language.empty()) return nullptr;
  if (const LanguageList* own = Row(tag)) return own;
  return Row(language);
}

std::string KnownLanguageTags() {
  std::string tags;
  for (const LanguageList& list : Lists) {
    if (!tags.empty()) tags += ", ";
    tags += list.tag;
  }
  return tags;
}

std::string WordListPath(const LanguageList& list, std::string_view folder) {
  return std::string(folder) + "/" + std::string(list.file);
}

}  // namespace lexicon
