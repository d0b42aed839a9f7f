// One check of one document against one dictionary, then the edit menu.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "correct/corrections.h"
#include "engine/document.h"
#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/personal_list.h"
#include "markup/markup.h"
#include "screen/menu.h"

namespace check {

constexpr std::string_view PreparingText = "Preparing the document";
constexpr std::string_view ScanningText = "Scanning the document";
constexpr int ProgressRow = 10;
constexpr std::string_view TooManyUnknownText = "There were too many unknown words";
constexpr std::string_view UseFirstText = "I will use the first 100, then you must rescan";
constexpr std::string_view AcknowledgeText = "Press a key to acknowledge this . . .";
constexpr int TooManyUnknownRow = 10, UseFirstRow = 12, AcknowledgeRow = 15;
constexpr std::string_view TooManyWordsText =
    "F A T A L   E R R O R ... The document has too many words";

enum EditMenuItem : std::uint8_t { EditItem = 1, ShowItem = 2, EditQuitItem = 3 };
// Kept between checks, so that it opens on the item last chosen.
inline screen::Menu EditMenu;
// A fresh edit menu with its items.
void BuildEditMenu();

// The PC console's limits, or in Linux text the whole document.
const engine::CheckLimits& ScreenCheckLimits();

// The personal list every check knows in Linux text and the Add mark saves into; empty: none.
// The shell sets it from the command line, else the default list.
inline std::string PersonalListPath;

// In Linux text in a UTF-8 terminal, Unicode words; on the PC console, or in a terminal that is
// not UTF-8, the screen's bytes.
const engine::WordRule& ScreenCheckRule();

// One check and the editing of its unknown words: what the edit menu works on. In Linux text
// also the dictionary again for lookups, and the personal list, for the near misses.
struct CheckSession {
  engine::Check check{ScreenCheckRule()};
  correct::EditSession edit{check};
  lexicon::SortedDictionary sorted;
  lexicon::PersonalList personal;
  lexicon::Lexicon known;
  ~CheckSession() { lexicon::CloseSortedDictionary(sorted); }
};

// The markup mode a check uses: a chosen one, or (nullopt) the one the document's name suggests.
using ModeChoice = std::optional<markup::Mode>;
constexpr ModeChoice AutomaticMode = std::nullopt;

// The filter a check of the document applies: in Linux text the chosen mode, or the one its
// name suggests; the PC console checks every word, as it always did.
markup::Mode CheckMode(ModeChoice choice, std::string_view documentPath);

// A check in a session of its own. A dictionary path of MasterDictionaryName means the master
// dictionary. Returns at once when either path is empty.
void CheckDocument(std::string_view documentPath, std::string_view dictionaryPath,
                   ModeChoice mode = AutomaticMode);
// The same in the caller's session: the files and the document's bytes are given back at the
// end, what the scan found and the records stay.
void CheckDocument(CheckSession& session, std::string_view documentPath,
                   std::string_view dictionaryPath, ModeChoice mode = AutomaticMode);

}  // namespace check
