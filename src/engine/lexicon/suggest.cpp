// The walk of the known words' letter trees that finds near misses, and their ranking.
#include "engine/lexicon/suggest.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "engine/lexicon/common_words.h"
#include "engine/lexicon/sound_key.h"
#include "engine/lexicon/word_tree.h"
#include "engine/word_rule.h"
#include "engine/word_table.h"

namespace lexicon {
namespace {

// Spellings that sound like others, typed for intended, both ways where both happen; and the
// letters some write out for one they cannot type (SS for ß, OE for Œ).
struct SoundAlike {
  std::u32string_view typed, intended;
  int cost = SoundAlikeCost;
};
constexpr SoundAlike SoundAlikes[] = {
    {U"F", U"PH"},
    {U"PH", U"F"},
    {U"F", U"GH"},
    {U"K", U"C"},
    {U"C", U"K"},
    {U"K", U"CH"},
    {U"C", U"CH"},
    {U"S", U"C"},
    {U"C", U"S"},
    {U"S", U"SC"},
    {U"SH", U"CH"},
    {U"CH", U"SH"},
    {U"SH", U"TI"},
    {U"SH", U"CI"},
    {U"SION", U"TION"},
    {U"TION", U"SION"},
    {U"J", U"G"},
    {U"G", U"J"},
    {U"J", U"DG"},
    {U"KS", U"X"},
    {U"X", U"KS"},
    {U"W", U"WH"},
    {U"N", U"KN"},
    {U"R", U"WR"},
    {U"KW", U"QU"},
    {U"U", U"OU"},
    {U"OU", U"U"},
    {U"U", U"OO"},
    {U"OO", U"U"},
    {U"O", U"AU"},
    {U"AU", U"O"},
    {U"O", U"OU"},
    {U"O", U"OA"},
    {U"O", U"OW"},
    {U"A", U"AI"},
    {U"A", U"EA"},
    {U"E", U"EA"},
    {U"EE", U"EA"},
    {U"EA", U"EE"},
    {U"E", U"IE"},
    {U"EE", U"I"},
    {U"I", U"EE"},
    {U"I", U"IE"},
    {U"I", U"IGH"},
    {U"Y", U"IE"},
    {U"ER", U"OR"},
    {U"OR", U"ER"},
    {U"ER", U"AR"},
    {U"AR", U"ER"},
    {U"ER", U"RE"},
    {U"RE", U"ER"},
    {U"M", U"MB"},
    {U"G", U"GU"},
    {U"Z", U"S"},
    {U"SS", U"\u1E9E", AccentSlipCost},
    {U"OE", U"\u0152", AccentSlipCost},
    {U"AE", U"\u00C6", AccentSlipCost},
    {U"AE", U"\u00C4", AccentSlipCost},
    {U"OE", U"\u00D6", AccentSlipCost},
    {U"UE", U"\u00DC", AccentSlipCost},
};

constexpr std::array<std::string_view, 3> KeyRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr Letter Apostrophe = '\'';
constexpr int Unreachable = INT_MAX / 4;

// Which keys touch on a QWERTY keyboard, and which letters are vowels, by byte. Rows are
// staggered: a key touches its row's neighbours, the two keys above it (same column and one to
// the right) and the two below it (same column and one to the left).
struct KeyTables {
  std::array<std::array<bool, 256>, 256> neighbours{};
  std::array<bool, 256> vowels{};
};

constexpr KeyTables MakeKeyTables() {
  KeyTables tables;
  auto touch = [&](char a, char b) {
    tables.neighbours[static_cast<unsigned char>(a)][static_cast<unsigned char>(b)] = true;
    tables.neighbours[static_cast<unsigned char>(b)][static_cast<unsigned char>(a)] = true;
  };
  for (std::size_t row = 0; row < KeyRows.size(); ++row)
    for (std::size_t column = 0; column < KeyRows[row].size(); ++column) {
      char key = KeyRows[row][column];
      if (column + 1 < KeyRows[row].size()) touch(key, KeyRows[row][column + 1]);
      if (row + 1 < KeyRows.size()) {
        std::string_view below = KeyRows[row + 1];
        if (column < below.size()) touch(key, below[column]);
        if (column > 0 && column - 1 < below.size()) touch(key, below[column - 1]);
      }
    }
  for (char vowel : std::string_view("AEIOUY"))
    tables.vowels[static_cast<unsigned char>(vowel)] = true;
  return tables;
}

constexpr KeyTables Keys = MakeKeyTables();

// Keys and vowels by the letter without its accent; only ASCII letters have a key here.
bool NeighbourKeys(Letter a, Letter b) {
  return a < 0x80 && b < 0x80 && Keys.neighbours[a][b];
}

bool IsVowel(Letter c) {
  return c < 0x80 && Keys.vowels[c];
}

// The letter without its accents, upper case (É -> E, Ç -> C); itself when it has none.
constexpr Letter BaseTableSize = 0x2000;
Letter BaseOf(Letter letter) {
  if (letter < 0x80 || letter >= RawByteLetter) return letter;
  auto compute = [](Letter code) {
    utf8proc_int32_t parts[8];
    int last = 0;
    utf8proc_ssize_t n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(code), parts, 8,
                                                 UTF8PROC_DECOMPOSE, &last);
    if (n <= 0) return code;
    return static_cast<Letter>(utf8proc_toupper(parts[0]));
  };
  static const std::vector<Letter> bases = [&] {
    std::vector<Letter> table(BaseTableSize);
    for (Letter code = 0; code < BaseTableSize; ++code) table[code] = compute(code);
    return table;
  }();
  return letter < BaseTableSize ? bases[letter] : compute(letter);
}

// A letter that has a case: any word letter of the byte rule but the apostrophe.
bool IsLetter(char c) {
  return c != '\'' && engine::IsByteLetter(static_cast<std::uint8_t>(c));
}

// UTF-8 with more than ASCII in it: its letters are code points, their case Unicode's.
bool IsUnicodeText(std::string_view text) {
  bool ascii = std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return false;
  const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    utf8proc_int32_t code;
    utf8proc_ssize_t length =
        utf8proc_iterate(at + i, static_cast<utf8proc_ssize_t>(text.size() - i), &code);
    if (length <= 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// Calls take(code point, its bytes) for each code point of valid UTF-8.
template <typename Take>
void ForEachCodePoint(std::string_view text, Take&& take) {
  const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    utf8proc_int32_t code;
    auto length = static_cast<std::size_t>(
        utf8proc_iterate(at + i, static_cast<utf8proc_ssize_t>(text.size() - i), &code));
    take(code, text.substr(i, length));
    i += length;
  }
}

bool HasCase(utf8proc_int32_t code) {
  return utf8proc_toupper(code) != code || utf8proc_tolower(code) != code;
}

void AppendCodePoint(std::string& out, utf8proc_int32_t code) {
  utf8proc_uint8_t bytes[4];
  utf8proc_ssize_t length = utf8proc_encode_char(code, bytes);
  out.append(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length));
}

struct Suggestion {
  std::string text;  // dictionary text: upper case, a space between the parts of a split
  int cost = 0;
};

// One edit: what it costs, and whether it brings in a letter no cheap slip explains.
struct Edit {
  int cost = 0;
  bool unrelated = false;
  bool accent = false;  // only an accent: no edit counted, at AccentSlipCost
};

int AtStart(std::size_t typedAt, int cost) {
  return typedAt == 0 ? cost + FirstLetterPenalty : cost;
}

// By the letters without their accents.
Edit Replacement(Letter a, Letter b, std::size_t typedAt) {
  if (a == b) return {AccentSlipCost, false, true};
  if (NeighbourKeys(a, b)) return {AtStart(typedAt, NeighbourKeyCost), false};
  if (IsVowel(a) && IsVowel(b)) return {AtStart(typedAt, VowelCost), false};
  return {AtStart(typedAt, OtherLetterCost), true};
}

// The word as typed, and what its edits cost where they do not depend on the intended word.
struct Typed {
  explicit Typed(std::string_view text) : letters(LettersOf(text)) {
    std::size_t n = letters.size();
    for (Letter letter : letters) bases.push_back(BaseOf(letter));
    stray.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
      bool doubled =
          (j > 0 && letters[j - 1] == letters[j]) || (j + 1 < n && letters[j + 1] == letters[j]);
      bool nearKey = (j > 0 && NeighbourKeys(bases[j - 1], bases[j])) ||
                     (j + 1 < n && NeighbourKeys(bases[j + 1], bases[j]));
      stray[j] = AtStart(j, doubled ? DoublingCost : nearKey ? StrayNearKeyCost : StrayLetterCost);
    }
    rulesEndingAt.resize(n + 1);
    intendedEndsAt.resize(n + 1);
    longestIntendedFrom.resize(n + 1);
    rulesStartingAt.resize(n + 1);
    for (const SoundAlike& rule : SoundAlikes)
      for (std::size_t j = rule.typed.size(); j <= n; ++j)
        if (Spells(rule.typed, j - rule.typed.size())) {
          rulesEndingAt[j].push_back(&rule);
          if (rule.intended.back() < AsciiLetters) intendedEndsAt[j].set(rule.intended.back());
          rulesStartingAt[j - rule.typed.size()].push_back(&rule);
          std::size_t& longest = longestIntendedFrom[j - rule.typed.size()];
          longest = std::max(longest, rule.intended.size());
          longestSpelling = std::max(longestSpelling, rule.typed.size());
        }
    // The letters a cheap slip at column j may bring next.
    cheapNext.resize(n + 1);
    for (std::size_t j = 0; j <= n; ++j) {
      for (Letter c : CheapLetters) {
        bool cheap = !Missing(c, c, j).unrelated ||
                     (j < n && (!Replacement(c, bases[j], j).unrelated || bases[j] == c));
        cheapNext[j][c] = cheap;
      }
      if (j > 0 && letters[j - 1] < AsciiLetters) cheapNext[j][letters[j - 1]] = true;
      if (j < n && letters[j] < AsciiLetters) cheapNext[j][letters[j]] = true;
      if (j + 1 < n && letters[j + 1] < AsciiLetters) cheapNext[j][letters[j + 1]] = true;
      for (const SoundAlike* rule : rulesStartingAt[j])
        if (rule->intended.front() < AsciiLetters) cheapNext[j][rule->intended.front()] = true;
    }
    asciiMissing.resize((n + 1) * TableLetters);
    asciiReplaced.resize((n + 1) * TableLetters);
    for (std::size_t j = 0; j <= n; ++j)
      for (Letter k = 0; k < TableLetters; ++k) {
        Letter c = 'A' + k;
        asciiMissing[j * TableLetters + k] = Missing(c, c, j);
        if (j > 0) asciiReplaced[j * TableLetters + k] = Replacement(c, bases[j - 1], j - 1);
      }
  }

  // Whether the letters from j on start with the spelling.
  bool Spells(std::u32string_view spelling, std::size_t j) const {
    if (j + spelling.size() > letters.size()) return false;
    for (std::size_t k = 0; k < spelling.size(); ++k)
      if (letters[j + k] != spelling[k]) return false;
    return true;
  }

  // The same, from the tables for the letters A to Z.
  Edit MissingAt(Letter intended, Letter base, std::size_t j) const {
    return intended - 'A' < TableLetters ? asciiMissing[j * TableLetters + (intended - 'A')]
                                         : Missing(intended, base, j);
  }
  // The intended letter typed as letter j - 1.
  Edit ReplacedAt(Letter base, std::size_t j) const {
    return base - 'A' < TableLetters ? asciiReplaced[j * TableLetters + (base - 'A')]
                                     : Replacement(base, bases[j - 1], j - 1);
  }

  // The intended letter was not typed between letters j - 1 and j.
  Edit Missing(Letter intended, Letter base, std::size_t j) const {
    std::size_t n = letters.size();
    if (intended == Apostrophe) return {AtStart(j, ApostropheCost), false};
    bool doubled = (j > 0 && letters[j - 1] == intended) || (j < n && letters[j] == intended);
    if (doubled) return {AtStart(j, DoublingCost), false};
    bool near =
        (j > 0 && NeighbourKeys(bases[j - 1], base)) || (j < n && NeighbourKeys(bases[j], base));
    return {AtStart(j, MissingLetterCost), !near};
  }

  std::vector<Letter> letters, bases;
  std::vector<int> stray;  // letter j typed but not intended
  std::vector<std::vector<const SoundAlike*>> rulesEndingAt, rulesStartingAt;
  // By column: the ASCII letters that end the intended spelling of a rule of rulesEndingAt.
  std::vector<std::bitset<0x80>> intendedEndsAt;
  // By column: the longest intended spelling of a rule of rulesStartingAt.
  std::vector<std::size_t> longestIntendedFrom;
  std::size_t longestSpelling = 0;  // of the sound-alike spellings it holds
  // By column and ASCII letter, what Missing and Replacement give.
  static constexpr Letter AsciiLetters = 0x80;
  static constexpr Letter TableLetters = 26;
  // The letters a cheap slip may bring besides the typed ones: those with a key and a vowel.
  static constexpr std::u32string_view CheapLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ'";
  std::vector<Edit> asciiMissing, asciiReplaced;
  std::vector<std::bitset<AsciiLetters>> cheapNext;
};

const std::vector<const SoundAlike*> NoRules;

// The states of an alignment that makes at most MaxEdits edits, at most MaxUnrelated of them
// unrelated (Counted), or any number of them (the cost alone): for each, the state one edit
// fewer by the kind of that edit (Dead, the always unreachable slot, where there is none), and
// whether another edit may be made.
struct StateTable {
  static constexpr std::size_t Most = 8;
  std::size_t count = 0;
  std::array<std::size_t, Most> related{}, unrelated{};
  std::array<bool, Most> editable{}, unrelatedAllowed{};
  bool unrelatedFirst = true;  // an unrelated edit may change the first letter
};

constexpr StateTable CountedStates(std::size_t maxEdits, std::size_t maxUnrelated) {
  StateTable table;
  std::array<std::size_t, StateTable::Most> edits{}, unrelated{};
  for (std::size_t e = 0; e <= maxEdits; ++e)
    for (std::size_t u = 0; u <= std::min(e, maxUnrelated); ++u) {
      edits[table.count] = e, unrelated[table.count] = u;
      ++table.count;
    }
  auto index = [&](std::size_t e, std::size_t u) {
    for (std::size_t k = 0; k < table.count; ++k)
      if (edits[k] == e && unrelated[k] == u) return k;
    return table.count;  // the dead slot
  };
  for (std::size_t k = 0; k < table.count; ++k) {
    table.related[k] = edits[k] > 0 ? index(edits[k] - 1, unrelated[k]) : table.count;
    table.unrelated[k] =
        edits[k] > 0 && unrelated[k] > 0 ? index(edits[k] - 1, unrelated[k] - 1) : table.count;
    table.editable[k] = edits[k] < maxEdits;
    table.unrelatedAllowed[k] = edits[k] < maxEdits && unrelated[k] < maxUnrelated;
  }
  return table;
}

constexpr StateTable UncountedStates() {
  StateTable table;
  table.count = 1;
  table.editable[0] = table.unrelatedAllowed[0] = true;
  return table;
}

constexpr StateTable OneEditStates = CountedStates(1, 1);
constexpr StateTable TwoEditStates = [] {
  StateTable table = CountedStates(MaxNearEdits, MaxUnrelatedEdits);
  table.unrelatedFirst = false;
  return table;
}();
constexpr StateTable AnyEditStates = UncountedStates();
static_assert(TwoEditStates.count < StateTable::Most);

// The weighted alignment of a typed word with an intended prefix, a row of cells for each
// letter of the prefix: the cheapest cost of typing letters [0, j) for the prefix, by state
// (how many edits, how many unrelated). Rows are kept for the whole prefix, as a swap looks two
// back and a sound-alike spelling up to four. A cell costing more than the limit is dead, and
// each row is worked out only over the band of columns its earlier rows leave alive.
template <const StateTable& States>
class Alignment {
 public:
  static constexpr std::size_t Slots = States.count + 1;  // the last one always dead

  Alignment(const Typed& typed, int limit, std::size_t longest = engine::WordTextCapacity)
      : typed_(typed), columns_(typed.letters.size() + 1), limit_(limit) {
    std::size_t rows = longest + 1;
    cells_.assign(rows * columns_ * Slots, Unreachable);
    path_.resize(rows);
    lo_.assign(rows, 1);
    hi_.assign(rows, 0);
    open_.assign(rows, true);
    free_.assign(rows, true);
    pendingNext_.resize(rows);
    anyNext_.assign(rows, false);
    dead_.fill(Unreachable);
    // Row 0: letters typed before any intended one, every one stray.
    lo_[0] = 0, hi_[0] = columns_ - 1;
    std::size_t last = 0;
    for (std::size_t j = 0; j < columns_; ++j) {
      int* cell = Cell(0, j);
      for (std::size_t s = 0; s < States.count; ++s) {
        int v = (j == 0 && s == 0) ? 0 : Unreachable;
        if (j > 0) v = std::min(v, Cell(0, j - 1)[States.related[s]] + typed_.stray[j - 1]);
        if (v > limit_) v = Unreachable;
        if (v != Unreachable) last = j;
        cell[s] = v;
      }
    }
    hi_[0] = last;
  }

  // Sets row depth (1 on) for the prefix's letter there; the least cost of the row.
  int Extend(std::size_t depth, Letter letter) {
    path_[depth - 1] = letter;
    if (Settled(depth)) return Matched(depth, letter);
    const std::vector<Letter>& t = typed_.letters;
    Letter base = BaseOf(letter);
    // Cells come from the row before (a column on at most), from the rows up to
    // SoundAlikeRows back (as many columns on as a typed spelling is long), and from the left.
    std::size_t start = columns_, reach = 0;
    if (lo_[depth - 1] <= hi_[depth - 1]) start = lo_[depth - 1], reach = hi_[depth - 1] + 1;
    std::size_t spelling = std::max<std::size_t>(2, typed_.longestSpelling);
    for (std::size_t k = 2; k <= std::min(depth, SoundAlikeRows); ++k)
      if (lo_[depth - k] <= hi_[depth - k]) {
        start = std::min(start, lo_[depth - k] + 1);
        reach = std::max(reach, hi_[depth - k] + spelling);
      }
    int least = Unreachable;
    bool open = false, free = false;
    std::size_t first = columns_, last = 0;
    lo_[depth] = start, hi_[depth] = columns_ - 1;  // while the row is being made
    // Related edits that come from a cell of an earlier row or column.
    struct Source {
      const int* cell;
      int cost;
    };
    std::array<Source, 8> sources;
    for (std::size_t j = start; j < columns_; ++j) {
      Edit missing = typed_.MissingAt(letter, base, j);
      if (j == 0 && missing.unrelated && !States.unrelatedFirst) missing.cost = Unreachable;
      const int* up = Read(depth - 1, j);
      std::size_t related = 0;
      const int* diagonal = dead_.data();
      bool same = false;
      Edit replaced{};
      if (j > 0) {
        diagonal = Read(depth - 1, j - 1);
        same = t[j - 1] == letter;
        if (!same) replaced = typed_.ReplacedAt(base, j);
        if (j == 1 && replaced.unrelated && !States.unrelatedFirst) replaced.cost = Unreachable;
        sources[related++] = {Read(depth, j - 1), typed_.stray[j - 1]};
      }
      if (j >= 2 && depth >= 2 && t[j - 1] == path_[depth - 2] && t[j - 2] == letter &&
          letter != path_[depth - 2])
        sources[related++] = {Read(depth - 2, j - 2), AtStart(j - 2, SwapCost)};
      bool rulesEnd = letter >= Typed::AsciiLetters || typed_.intendedEndsAt[j][letter];
      for (const SoundAlike* rule : rulesEnd ? typed_.rulesEndingAt[j] : NoRules) {
        std::size_t b = rule->intended.size(), a = rule->typed.size();
        if (rule->intended.back() != letter || b > depth || related == sources.size()) continue;
        bool matches = true;
        for (std::size_t k = 0; k < b && matches; ++k)
          matches = rule->intended[k] == path_[depth - b + k];
        if (!matches) continue;
        int cost = rule->cost;
        if (cost != AccentSlipCost && j == a && rule->typed.front() != rule->intended.front())
          cost += FirstLetterPenalty;
        sources[related++] = {Read(depth - b, j - a), cost};
      }
      // Each state of the cell by the slot it comes from in each neighbour: the same state
      // where no edit is counted, else the state one edit fewer of that edit's kind.
      const std::array<std::size_t, StateTable::Most>& diagonalFrom =
          same || replaced.accent ? Identity
          : replaced.unrelated    ? States.unrelated
                                  : States.related;
      const std::array<std::size_t, StateTable::Most>& upFrom =
          missing.unrelated ? States.unrelated : States.related;
      int diagonalCost = same ? 0 : replaced.cost;
      std::array<int, States.count> v;
      for (std::size_t s = 0; s < States.count; ++s)
        v[s] = std::min(diagonal[diagonalFrom[s]] + diagonalCost, up[upFrom[s]] + missing.cost);
      for (std::size_t k = 0; k < related; ++k)
        for (std::size_t s = 0; s < States.count; ++s)
          v[s] = std::min(v[s], sources[k].cell[States.related[s]] + sources[k].cost);
      int* cell = Cell(depth, j);
      bool alive = false;
      for (std::size_t s = 0; s < States.count; ++s) {
        int value = v[s] > limit_ ? Unreachable : v[s];
        alive |= value != Unreachable;
        open |= States.editable[s] & (value < limit_);
        free |= States.unrelatedAllowed[s] & (value < limit_);
        least = std::min(least, value);
        cell[s] = value;
      }
      if (alive) first = std::min(first, j), last = j;
      if (!alive && j >= reach) break;  // nothing to the right can come alive
    }
    lo_[depth] = first, hi_[depth] = last;
    open_[depth] = open;
    free_[depth] = free;
    // A swap or a spelling of more letters under way keeps the prefix worth following, though
    // no cell of this row is alive; while any letter may follow, only that matters.
    if (free && least <= limit_) {
      anyNext_[depth] = true;
      return least;
    }
    return Pending(depth) ? std::min(least, limit_) : least;
  }

  // Which letters may come next to go on with a swap or a sound-alike spelling begun in an
  // earlier row, from a cell of it that may still be edited; whether there is any.
  bool Pending(std::size_t depth) {
    std::bitset<Typed::AsciiLetters>& next = pendingNext_[depth];
    next.reset();
    bool any = false;
    const std::vector<Letter>& t = typed_.letters;
    auto editable = [&](std::size_t row, std::size_t j, int cost) {
      const int* cell = Read(row, j);
      for (std::size_t s = 0; s < States.count; ++s)
        if (States.editable[s] && cell[s] + cost <= limit_) return true;
      return false;
    };
    auto take = [&](Letter letter) {
      any = true;
      if (letter < Typed::AsciiLetters)
        next.set(letter);
      else
        anyNext_[depth] = true;
    };
    anyNext_[depth] = false;
    Letter letter = path_[depth - 1];
    for (std::size_t j = lo_[depth - 1]; j <= hi_[depth - 1] && j + 1 < t.size(); ++j)
      if (letter == t[j + 1] && t[j] != t[j + 1] && editable(depth - 1, j, SwapCost)) take(t[j]);
    for (std::size_t m = 1; m < SoundAlikeRows && m <= depth; ++m) {
      std::size_t row = depth - m;
      for (std::size_t j = lo_[row]; j <= hi_[row] && j < t.size(); ++j) {
        if (typed_.longestIntendedFrom[j] <= m) continue;
        for (const SoundAlike* rule : typed_.rulesStartingAt[j]) {
          if (rule->intended.size() <= m) continue;
          bool begun = true;
          for (std::size_t k = 0; k < m && begun; ++k) begun = rule->intended[k] == path_[row + k];
          if (!begun) continue;
          if (editable(row, j, AccentSlipCost)) take(rule->intended[m]);
        }
      }
    }
    return any;
  }

  // Whether no edit may be made after the rows before depth, any being dearer than a cell's
  // room under the limit: the row then only follows the typed letters that match.
  bool Settled(std::size_t depth) const {
    for (std::size_t k = 1; k <= std::min(depth, SoundAlikeRows); ++k)
      if (open_[depth - k] && lo_[depth - k] <= hi_[depth - k]) return false;
    return true;
  }

  int Matched(std::size_t depth, Letter letter) {
    const std::vector<Letter>& t = typed_.letters;
    int least = Unreachable;
    std::size_t first = columns_, last = 0;
    std::size_t from = lo_[depth - 1] + 1, to = std::min(hi_[depth - 1] + 1, columns_ - 1);
    for (std::size_t j = from; j <= to; ++j) {
      int* cell = Cell(depth, j);
      int slip = t[j - 1] == letter ? 0 : AccentsAlike(letter, j - 1) ? AccentSlipCost : -1;
      if (slip < 0) {
        for (std::size_t s = 0; s < States.count; ++s) cell[s] = Unreachable;
        continue;
      }
      const int* before = Cell(depth - 1, j - 1);
      int cheapest = Unreachable;
      for (std::size_t s = 0; s < States.count; ++s) {
        int v = before[s] + slip;
        cell[s] = v > limit_ ? Unreachable : v;
        cheapest = std::min(cheapest, cell[s]);
      }
      if (cheapest != Unreachable) first = std::min(first, j), last = j;
      least = std::min(least, cheapest);
    }
    lo_[depth] = first, hi_[depth] = last;
    open_[depth] = free_[depth] = false;
    pendingNext_[depth].reset();
    anyNext_[depth] = false;
    return least;
  }

  // Whether a letter after the prefix up to depth may keep some cell alive: any letter while
  // an edit may still be made, else only one that the typed word has where a cell is alive.
  bool MayFollow(std::size_t depth, Letter letter) const {
    if (free_[depth] || (open_[depth] && letter >= Typed::AsciiLetters)) return true;
    if (depth > 0 &&
        (anyNext_[depth] || (letter < Typed::AsciiLetters && pendingNext_[depth][letter])))
      return true;
    for (std::size_t j = lo_[depth]; j <= hi_[depth]; ++j) {
      if (j + 1 < columns_ && (typed_.letters[j] == letter || AccentsAlike(letter, j))) return true;
      if (open_[depth] && typed_.cheapNext[j][letter]) return true;
    }
    return false;
  }

  // The ASCII letters MayFollow allows after the prefix up to depth, worked out once for all
  // the children of its node.
  std::bitset<Typed::AsciiLetters> Followers(std::size_t depth) const {
    std::bitset<Typed::AsciiLetters> letters;
    if (free_[depth] || (depth > 0 && anyNext_[depth])) return letters.set();
    if (depth > 0) letters = pendingNext_[depth];
    for (std::size_t j = lo_[depth]; j <= hi_[depth]; ++j) {
      if (j + 1 < columns_ && typed_.bases[j] < Typed::AsciiLetters) letters.set(typed_.bases[j]);
      if (open_[depth]) letters |= typed_.cheapNext[j];
    }
    return letters;
  }

  // Whether the letter is typed letter j but for its accents, which no edit is counted for.
  bool AccentsAlike(Letter letter, std::size_t j) const {
    if (letter < Typed::AsciiLetters && typed_.letters[j] < Typed::AsciiLetters) return false;
    return BaseOf(letter) == typed_.bases[j];
  }

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit; }

  // What the whole typed word costs for the prefix up to depth.
  int Whole(std::size_t depth) const {
    const int* cell = Read(depth, columns_ - 1);
    int least = Unreachable;
    for (std::size_t s = 0; s < States.count; ++s) least = std::min(least, cell[s]);
    return least;
  }

 private:
  // The longest intended spelling of SoundAlikes.
  static constexpr std::size_t SoundAlikeRows = 4;
  static constexpr std::array<std::size_t, StateTable::Most> Identity = {0, 1, 2, 3, 4, 5, 6, 7};

  int* Cell(std::size_t depth, std::size_t j) { return &cells_[(depth * columns_ + j) * Slots]; }
  // A cell of the row as far as it was made for this prefix, else one that is dead.
  const int* Read(std::size_t depth, std::size_t j) const {
    if (j < lo_[depth] || j > hi_[depth]) return dead_.data();
    return &cells_[(depth * columns_ + j) * Slots];
  }

  const Typed& typed_;
  std::size_t columns_;
  int limit_;
  std::vector<int> cells_;
  std::array<int, Slots> dead_;
  std::vector<Letter> path_;
  std::vector<std::size_t> lo_, hi_;  // the columns of each row that may be alive
  std::vector<char> open_;            // by row: a cell may still be edited
  std::vector<char> free_;            // by row: a cell may still be edited by any letter
  std::vector<std::bitset<Typed::AsciiLetters>> pendingNext_;  // by row: see Pending
  std::vector<char> anyNext_;  // by row: a letter past ASCII is pending
};

// The near misses found so far, each at its cost less CommonWordBonus for an everyday word;
// and the SuggestionLimit cheapest distinct ones, whose dearest bounds what is worth finding.
class Found {
 public:
  void Add(std::string text, int cost) {
    if (IsCommonWord(text)) cost -= CommonWordBonus;
    Offer(text, cost);
    all_.push_back({std::move(text), cost});
  }
  // The dearest a word may cost, before the bonus, and still be among the cheapest.
  int Bound() const {
    if (best_.size() < SuggestionLimit) return Unreachable;
    return best_.back().cost + CommonWordBonus;
  }
  int Cheapest() const { return best_.empty() ? Unreachable : best_.front().cost; }
  std::vector<Suggestion>& All() { return all_; }

 private:
  void Offer(const std::string& text, int cost) {
    auto same = std::find_if(best_.begin(), best_.end(),
                             [&](const Suggestion& s) { return s.text == text; });
    if (same != best_.end()) {
      if (same->cost <= cost) return;
      best_.erase(same);
    }
    auto at = std::find_if(best_.begin(), best_.end(),
                           [&](const Suggestion& s) { return s.cost > cost; });
    best_.insert(at, {text, cost});
    if (best_.size() > SuggestionLimit) best_.pop_back();
  }

  std::vector<Suggestion> all_, best_;
};

// The words of a tree whose alignment costs at most limit, found by walking only the prefixes
// some alignment of which stays within it; the limit narrows to what the cheapest found so far
// leave worth finding.
template <const StateTable& States>
class TreeWalk {
 public:
  TreeWalk(const Typed& typed, int limit, std::string_view typedText, Found& found)
      : alignment_(typed, std::min(limit, found.Bound())),
        limit_(limit),
        typedText_(typedText),
        found_(found) {}

  void Walk(const WordTree& tree) {
    if (tree.nodes.empty()) return;
    text_.clear();
    Children(tree, 0, 0);
  }

 private:
  void Children(const WordTree& tree, std::uint32_t node, std::size_t depth) {
    if (depth >= engine::WordTextCapacity) return;
    std::size_t length = text_.size();
    std::bitset<Typed::AsciiLetters> followers = alignment_.Followers(depth);
    for (std::uint32_t child = tree.nodes[node].first; child < tree.nodes[node + 1].first;
         ++child) {
      Letter stored = tree.nodes[child].letter;
      Letter letter = stored & ~WordTree::WordEnds;
      bool follows =
          letter < Typed::AsciiLetters ? followers[letter] : alignment_.MayFollow(depth, letter);
      if (!follows) continue;
      if (alignment_.Extend(depth + 1, letter) > alignment_.Limit()) continue;
      AppendLetter(text_, letter);
      if (stored & WordTree::WordEnds) {
        int cost = alignment_.Whole(depth + 1);
        if (cost <= alignment_.Limit() && text_ != typedText_) {
          if (AccentsOnly()) cost = AccentsOnlyCost;
          found_.Add(text_, cost);
          alignment_.SetLimit(std::min(limit_, found_.Bound()));
        }
      }
      Children(tree, child, depth + 1);
      text_.resize(length);
    }
  }

  // Whether the word found differs from the typed one only in its accents.
  bool AccentsOnly() {
    auto ascii = [](std::string_view text) {
      return std::all_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(text_) && ascii(typedText_)) return false;
    if (plain_.empty()) plain_ = WithoutAccents(typedText_);
    return WithoutAccents(text_) == plain_;
  }

  Alignment<States> alignment_;
  int limit_;
  std::string plain_;
  std::string_view typedText_;
  Found& found_;
  std::string text_;
};

// What the cheapest edits from an intended text to the typed one cost, any number of them; one
// alignment serves every text, as each row is made again before it is read.
using AnyEditAlignment = Alignment<AnyEditStates>;
int WeightedEditCost(AnyEditAlignment& alignment, const std::vector<Letter>& letters) {
  std::size_t depth = 0;
  for (Letter letter : letters) alignment.Extend(++depth, letter);
  return alignment.Whole(depth);
}

// How many of each letter a text holds (letters that share a slot only loosen the bound), so
// that the other texts are held against it without counting it again.
class LetterCounts {
 public:
  explicit LetterCounts(std::string_view text) : size_(text.size()) {
    for (char c : text) ++counts_[Slot(c)];
  }

  // Whether at most limit letters must change to make the one text the other, by their letter
  // counts alone (a swap changes none): a quick bound below the edit distance for ASCII upper
  // case.
  bool Within(std::string_view other, std::size_t limit) const {
    std::array<int, Slots> left = counts_;
    std::size_t matched = 0, unmatched = 0;
    for (char c : other) {
      int& count = left[Slot(c)];
      if (count > 0) {
        --count, ++matched;
      } else if (++unmatched > limit) {
        return false;
      }
    }
    return size_ - matched <= limit;
  }

 private:
  static constexpr std::size_t Slots = 32;
  static std::size_t Slot(char c) { return static_cast<unsigned char>(c) & (Slots - 1); }
  std::array<int, Slots> counts_{};
  std::size_t size_;
};

// The edits between two texts, a swap of neighbours one edit (the optimal string alignment),
// or limit + 1 when they are more than limit; both at most WordTextCapacity letters.
template <typename Text>
std::size_t EditDistance(const Text& a, const Text& b, std::size_t limit) {
  constexpr std::size_t Columns = engine::WordTextCapacity + 2;
  std::size_t rows[3][Columns];  // left uninitialised: each is written before it is read
  std::size_t *before = rows[0], *previous = rows[1], *row = rows[2];
  std::size_t m = std::min(b.size(), Columns - 2), beyond = limit + 1;
  for (std::size_t j = 0; j <= m; ++j) previous[j] = std::min(j, beyond);
  previous[m + 1] = beyond;
  // Cells further than limit from the diagonal are further than limit apart: only the band
  // between is worked out, a cell past it on each side standing for them.
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t lo = i > limit ? i - limit : 1, hi = std::min(m, i + limit);
    if (lo > hi) return beyond;
    row[lo - 1] = lo == 1 ? std::min(i, beyond) : beyond;
    row[hi + 1] = beyond;
    std::size_t least = row[lo - 1];
    for (std::size_t j = lo; j <= hi; ++j) {
      std::size_t replace = previous[j - 1] + (a[i - 1] != b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, replace, beyond});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
      least = std::min(least, row[j]);
    }
    if (least > limit) return beyond;
    std::size_t* oldest = before;
    before = previous;
    previous = row;
    row = oldest;
  }
  return previous[m];
}

// Every known word's tree: each dictionary's, kept with it, and one made now of each list.
class KnownTrees {
 public:
  explicit KnownTrees(const Lexicon& lexicon) {
    for (SortedDictionary* dictionary : lexicon.dictionaries) {
      platform::Result<std::shared_ptr<const WordTree>> tree = WordTreeOf(*dictionary);
      if (!tree) {
        failure_ = tree.Error();
        return;
      }
      trees_.push_back(*tree);
    }
    for (const std::vector<std::string>* list : lexicon.lists)
      trees_.push_back(std::make_shared<const WordTree>(
          MakeWordTree(std::vector<std::string_view>(list->begin(), list->end()))));
  }

  bool Holds(std::string_view text) const {
    return std::any_of(trees_.begin(), trees_.end(),
                       [&](const auto& tree) { return TreeHolds(*tree, text); });
  }
  const std::vector<std::shared_ptr<const WordTree>>& Trees() const { return trees_; }
  const platform::Outcome& Failed() const { return failure_; }

 private:
  std::vector<std::shared_ptr<const WordTree>> trees_;
  platform::Outcome failure_;
};

bool SplitPartAllowed(std::string_view part) {
  return part.size() >= 2 || part == "A" || part == "I";
}

// The two known words a missing space would make of text.
void AddSplits(const KnownTrees& known, std::string_view text, Found& found) {
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    std::string_view left = text.substr(0, cut), right = text.substr(cut);
    if (!SplitPartAllowed(left) || !SplitPartAllowed(right) || !IsLetter(left.back()) ||
        !IsLetter(right.front()))
      continue;
    if (known.Holds(left) && known.Holds(right))
      found.Add(std::string(left) + " " + std::string(right), SplitCost);
  }
}

// Calls take(word) for the known words that sound like the text: those of its key, from each
// dictionary's key index (kept open for the process) and each list; a word may come more than
// once.
template <typename Take>
void ForSoundAlikeWords(const Lexicon& lexicon, std::string_view text, Take&& take) {
  static std::unordered_map<std::string, SoundIndexHandle> indexes;
  std::vector<std::string> keys = NearKeys(SoundKey(text));
  for (SortedDictionary* dictionary : lexicon.dictionaries) {
    std::string tag = dictionary->name + '\n' + std::to_string(dictionary->end);
    auto at = indexes.find(tag);
    if (at == indexes.end())
      at = indexes.emplace(tag, OpenSoundIndex(dictionary->name, dictionary->end)).first;
    if (!at->second) continue;
    for (const std::string& key : keys) WordsSounding(*at->second, key, take);
  }
  for (const std::vector<std::string>* list : lexicon.lists)
    for (const std::string& word : *list) {
      std::vector<std::string> near = NearKeys(SoundKey(word));
      if (std::any_of(near.begin(), near.end(), [&](const std::string& k) {
            return std::binary_search(keys.begin(), keys.end(), k);
          }))
        take(word);
    }
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The code points of UTF-8 (the bytes that start one), or the bytes of any other text.
std::size_t LetterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A word that sounds alike costs what its edits cost, plus SoundMatchCost; a key index made
// before the dictionary last changed may name words it no longer holds, so each is looked up.
// Of the many words a key brings, the length and the plain edit distance leave few.
void AddSoundAlikes(const Lexicon& lexicon, const KnownTrees& known, const Typed& typed,
                    std::string_view text, Found& found) {
  std::string key = SoundKey(text), plain = WithoutAccents(text);
  bool asciiText = IsAscii(text);
  LetterCounts counts(text);
  std::size_t letters = typed.letters.size();
  std::size_t limit = std::min(SoundAlikeEditLimit, std::max(std::size_t{2}, (letters - 1) / 2));
  // Beyond this a word is not among the cheapest however it sounds.
  auto worthFinding = [&] {
    int bound = found.Bound();
    return bound == Unreachable ? Unreachable - 1 : bound - SoundMatchCost + SameKeyBonus;
  };
  int firstLimit = worthFinding();
  std::unordered_set<std::string> weighed;
  std::vector<Letter> other;
  AnyEditAlignment weighted(typed, firstLimit);
  ForSoundAlikeWords(lexicon, text, [&](std::string_view word) {
    if (word == text) return;
    bool ascii = asciiText && IsAscii(word);
    if (!ascii && WithoutAccents(word) == plain) {  // only the accents differ
      if (known.Holds(word)) found.Add(std::string(word), AccentsOnlyCost);
      return;
    }
    std::size_t length = ascii ? word.size() : LetterCount(word);
    if (std::max(letters, length) - std::min(letters, length) > limit) return;
    if (ascii && !counts.Within(word, limit)) return;
    std::size_t edits = ascii ? EditDistance(text, std::string_view(word), limit)
                              : EditDistance(typed.letters, LettersOf(word), limit);
    if (edits == 0 || edits > limit) return;
    // A word whose key and the typed one's share several near keys comes once for each.
    if (!weighed.emplace(word).second || !known.Holds(word)) return;
    // The edits counted above, each at its dearest, cost at least what the cheapest cost.
    int dearest = static_cast<int>(edits) * (OtherLetterCost + FirstLetterPenalty);
    weighted.SetLimit(std::min({firstLimit, worthFinding(), dearest}));
    LettersInto(word, other);
    int cost = WeightedEditCost(weighted, other);
    if (cost == Unreachable) return;
    cost += SoundMatchCost;
    if (cost - SameKeyBonus > found.Bound()) return;  // not among the cheapest even so
    if (SoundKey(word) == key) cost -= SameKeyBonus;
    found.Add(std::string(word), cost);
  });
}

// The best candidates, cheapest first, at most SuggestionLimit.
std::vector<Suggestion> RankedCandidates(const Lexicon& lexicon, const KnownTrees& known,
                                         std::string_view word) {
  if (word.empty() || word.size() > engine::WordTextCapacity) return {};
  std::string text = IsUnicodeText(word) ? engine::ComparedText(engine::UnicodeWordRule, word)
                                         : engine::ComparedText(word);
  Typed typed(text);
  Found found;
  AddSplits(known, text, found);
  for (const auto& tree : known.Trees())
    TreeWalk<OneEditStates>(typed, NearMissCostLimit, text, found).Walk(*tree);
  AddSoundAlikes(lexicon, known, typed, text, found);
  if (found.Cheapest() >= WeakOneEditCost && typed.letters.size() >= TwoEditLetters)
    for (const auto& tree : known.Trees())
      TreeWalk<TwoEditStates>(typed, NearMissCostLimit, text, found).Walk(*tree);
  std::vector<Suggestion>& all = found.All();
  // A text found several ways keeps its cheapest cost.
  std::sort(all.begin(), all.end(), [](const Suggestion& a, const Suggestion& b) {
    return a.text != b.text ? engine::TextLess(a.text, b.text) : a.cost < b.cost;
  });
  all.erase(std::unique(all.begin(), all.end(),
                        [](const Suggestion& a, const Suggestion& b) { return a.text == b.text; }),
            all.end());
  std::sort(all.begin(), all.end(), [](const Suggestion& a, const Suggestion& b) {
    return a.cost != b.cost ? a.cost < b.cost : engine::TextLess(a.text, b.text);
  });
  if (all.size() > SuggestionLimit) all.resize(SuggestionLimit);
  return all;
}

}  // namespace

CasePattern CasePatternOf(std::string_view word) {
  std::size_t letters = 0, upper = 0;
  bool firstUpper = false;
  auto count = [&](bool isUpper) {
    if (letters == 0) firstUpper = isUpper;
    ++letters;
    upper += isUpper;
  };
  if (IsUnicodeText(word))
    ForEachCodePoint(word, [&](utf8proc_int32_t code, std::string_view) {
      if (HasCase(code)) count(utf8proc_isupper(code));
    });
  else
    for (char c : word)
      if (IsLetter(c)) count(c >= 'A' && c <= 'Z');
  if (letters >= 2 && upper == letters) return CasePattern::Upper;
  return firstUpper ? CasePattern::Capitalized : CasePattern::Lower;
}

std::string InCasePattern(std::string_view text, CasePattern pattern) {
  std::string out(text);
  if (pattern == CasePattern::Upper) return out;
  bool first = pattern == CasePattern::Capitalized;
  if (IsUnicodeText(text)) {
    out.clear();
    ForEachCodePoint(text, [&](utf8proc_int32_t code, std::string_view bytes) {
      if (!HasCase(code)) return void(out.append(bytes));
      AppendCodePoint(out, first ? code : utf8proc_tolower(code));
      first = false;
    });
    return out;
  }
  for (char& c : out) {
    if (!IsLetter(c)) continue;
    if (!first && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    first = false;
  }
  return out;
}

int ReplacementCost(char intended, char typed) {
  return Replacement(static_cast<unsigned char>(intended), static_cast<unsigned char>(typed), 1)
      .cost;
}

platform::Result<std::vector<std::string>> Suggest(const Lexicon& lexicon, std::string_view word) {
  CasePattern pattern = CasePatternOf(word);
  KnownTrees known(lexicon);
  if (known.Failed()) return *known.Failed();
  std::vector<Suggestion> ranked = RankedCandidates(lexicon, known, word);
  std::vector<std::string> words;
  for (const Suggestion& s : ranked) words.push_back(InCasePattern(s.text, pattern));
  return words;
}

platform::Result<std::vector<std::string>> SuggestionCache::For(const Lexicon& lexicon,
                                                                std::string_view word) {
  if (word.size() > engine::WordTextCapacity) return std::vector<std::string>();  // too long
  std::string key(word);
  auto found = byWord_.find(key);
  if (found != byWord_.end()) return found->second;
  platform::Result<std::vector<std::string>> suggestions = Suggest(lexicon, word);
  if (!suggestions) return suggestions;  // a failure is not kept: the next ask tries again
  if (byWord_.size() >= SuggestionCacheCapacity) byWord_.clear();
  byWord_.emplace(std::move(key), *suggestions);
  return suggestions;
}

}  // namespace lexicon
