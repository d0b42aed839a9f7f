// The walk of the known words' letter trees that finds near misses, and their ranking.
#include "engine/lexicon/suggest.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <cstdio>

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
    {U"F", U"PH"},     {U"PH", U"F"},     {U"F", U"GH"},    {U"K", U"C"},     {U"C", U"K"},
    {U"K", U"CH"},     {U"C", U"CH"},     {U"S", U"C"},     {U"C", U"S"},     {U"S", U"SC"},
    {U"SH", U"CH"},    {U"CH", U"SH"},    {U"SH", U"TI"},   {U"SH", U"CI"},   {U"SION", U"TION"},
    {U"TION", U"SION"}, {U"J", U"G"},     {U"G", U"J"},     {U"J", U"DG"},    {U"KS", U"X"},
    {U"X", U"KS"},     {U"W", U"WH"},     {U"N", U"KN"},    {U"R", U"WR"},    {U"KW", U"QU"},
    {U"U", U"OU"},     {U"OU", U"U"},     {U"U", U"OO"},    {U"OO", U"U"},    {U"O", U"AU"},
    {U"AU", U"O"},     {U"O", U"OU"},     {U"O", U"OA"},    {U"O", U"OW"},    {U"A", U"AI"},
    {U"A", U"EA"},     {U"E", U"EA"},     {U"EE", U"EA"},   {U"EA", U"EE"},   {U"E", U"IE"},
    {U"EE", U"I"},     {U"I", U"EE"},     {U"I", U"IE"},    {U"I", U"IGH"},   {U"Y", U"IE"},
    {U"ER", U"OR"},    {U"OR", U"ER"},    {U"ER", U"AR"},   {U"AR", U"ER"},   {U"ER", U"RE"},
    {U"RE", U"ER"},    {U"M", U"MB"},     {U"G", U"GU"},    {U"Z", U"S"},
    {U"SS", U"\u1E9E", AccentSlipCost},  {U"OE", U"\u0152", AccentSlipCost},
    {U"AE", U"\u00C6", AccentSlipCost},  {U"AE", U"\u00C4", AccentSlipCost},
    {U"OE", U"\u00D6", AccentSlipCost},  {U"UE", U"\u00DC", AccentSlipCost},
};

constexpr std::array<std::string_view, 3> KeyRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr Letter Apostrophe = '\'';
constexpr int Unreachable = INT_MAX / 4;
constexpr std::size_t MaxLetterBytes = 4;  // of UTF-8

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
};

int AtStart(std::size_t typedAt, int cost) {
  return typedAt == 0 ? cost + FirstLetterPenalty : cost;
}

// By the letters without their accents.
Edit Replacement(Letter a, Letter b, std::size_t typedAt) {
  if (a == b) return {AccentSlipCost, false};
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
      bool doubled = (j > 0 && letters[j - 1] == letters[j]) ||
                     (j + 1 < n && letters[j + 1] == letters[j]);
      stray[j] = AtStart(j, doubled ? DoublingCost : StrayOrMissingCost);
    }
    rulesEndingAt.resize(n + 1);
    for (const SoundAlike& rule : SoundAlikes)
      for (std::size_t j = rule.typed.size(); j <= n; ++j)
        if (std::equal(rule.typed.begin(), rule.typed.end(),
                       letters.begin() + static_cast<std::ptrdiff_t>(j - rule.typed.size())))
          rulesEndingAt[j].push_back(&rule);
  }

  // The intended letter was not typed between letters j - 1 and j.
  Edit Missing(Letter intended, Letter base, std::size_t j) const {
    std::size_t n = letters.size();
    if (intended == Apostrophe) return {AtStart(j, ApostropheCost), false};
    bool doubled = (j > 0 && letters[j - 1] == intended) || (j < n && letters[j] == intended);
    if (doubled) return {AtStart(j, DoublingCost), false};
    bool near = (j > 0 && NeighbourKeys(bases[j - 1], base)) || (j < n && NeighbourKeys(bases[j], base));
    return {AtStart(j, StrayOrMissingCost), !near};
  }

  std::vector<Letter> letters, bases;
  std::vector<int> stray;  // letter j typed but not intended
  std::vector<std::vector<const SoundAlike*>> rulesEndingAt;
};

// Which edits an alignment may make: at most maxEdits of them, at most maxUnrelated of those
// unrelated; or any number (counted false), the cost alone then.
struct EditBounds {
  std::size_t maxEdits = 0, maxUnrelated = 0;
  bool counted = true;
};

// The weighted alignment of a typed word with an intended prefix, a row of cells for each
// letter of the prefix: the cheapest cost of typing letters [0, j) for the prefix, by state
// (how many edits, how many unrelated). Rows are kept for the whole prefix, as a swap looks two
// back and a sound-alike spelling up to four. A cell costing more than the limit is dead, and
// each row is worked out only over the band of columns its earlier rows leave alive.
class Alignment {
 public:
  Alignment(const Typed& typed, EditBounds bounds, int limit,
            std::size_t longest = engine::WordTextCapacity)
      : typed_(typed), columns_(typed.letters.size() + 1), limit_(limit) {
    if (!bounds.counted) {
      related_ = unrelated_ = {0};
      editable_ = {true};
    } else {
      std::vector<std::pair<std::size_t, std::size_t>> states;
      for (std::size_t e = 0; e <= bounds.maxEdits; ++e)
        for (std::size_t u = 0; u <= std::min(e, bounds.maxUnrelated); ++u)
          states.push_back({e, u});
      auto index = [&](std::size_t e, std::size_t u) -> int {
        auto at = std::find(states.begin(), states.end(), std::pair(e, u));
        return at == states.end() ? -1 : static_cast<int>(at - states.begin());
      };
      for (auto [e, u] : states) {
        related_.push_back(e > 0 ? index(e - 1, u) : -1);
        unrelated_.push_back(e > 0 && u > 0 ? index(e - 1, u - 1) : -1);
        editable_.push_back(e < bounds.maxEdits);
      }
    }
    states_ = related_.size();
    std::size_t rows = longest + 1;
    cells_.assign(rows * states_ * columns_, Unreachable);
    path_.resize(rows);
    lo_.assign(rows, 1);
    hi_.assign(rows, 0);
    open_.assign(rows, true);
    // Row 0: letters typed before any intended one, every one stray.
    lo_[0] = 0, hi_[0] = columns_ - 1;
    std::size_t last = 0;
    for (std::size_t j = 0; j < columns_; ++j)
      for (std::size_t s = 0; s < states_; ++s) {
        int v = (j == 0 && s == 0) ? 0 : Unreachable;
        if (j > 0 && related_[s] >= 0)
          v = std::min(v, At(0, related_[s], j - 1) + typed_.stray[j - 1]);
        if (v > limit_) v = Unreachable;
        if (v != Unreachable) last = j;
        Set(0, s, j, v);
      }
    hi_[0] = last;
  }

  // Sets row depth (1 on) for the prefix's letter there; the least cost of the row.
  int Extend(std::size_t depth, Letter letter) {
    path_[depth - 1] = letter;
    const std::vector<Letter>& t = typed_.letters;
    Letter base = BaseOf(letter);
    // Cells come from the rows up to SoundAlikeRows back, and from the left in this row.
    std::size_t start = columns_, reach = 0;
    for (std::size_t k = 1; k <= std::min(depth, SoundAlikeRows); ++k)
      if (lo_[depth - k] <= hi_[depth - k]) {
        start = std::min(start, lo_[depth - k]);
        reach = std::max(reach, hi_[depth - k] + SoundAlikeRows);
      }
    int least = Unreachable;
    bool open = false;
    std::size_t first = columns_, last = 0;
    lo_[depth] = start, hi_[depth] = columns_ - 1;  // while the row is being made
    // Edits that come from a cell of an earlier row or column, by the state they leave.
    struct Source {
      std::size_t depth, j;
      int cost;
    };
    std::array<Source, 8> sources;
    for (std::size_t j = start; j < columns_; ++j) {
      Edit missing = typed_.Missing(letter, base, j);
      Edit replaced{};
      bool same = j > 0 && t[j - 1] == letter;
      if (j > 0 && !same) replaced = Replacement(base, typed_.bases[j - 1], j - 1);
      std::size_t related = 0;
      if (j > 0) sources[related++] = {depth, j - 1, typed_.stray[j - 1]};
      if (j >= 2 && depth >= 2 && t[j - 1] == path_[depth - 2] && t[j - 2] == letter &&
          letter != path_[depth - 2])
        sources[related++] = {depth - 2, j - 2, AtStart(j - 2, SwapCost)};
      for (const SoundAlike* rule : typed_.rulesEndingAt[j]) {
        std::size_t b = rule->intended.size(), a = rule->typed.size();
        if (b > depth || related == sources.size()) continue;
        bool matches = true;
        for (std::size_t k = 0; k < b && matches; ++k)
          matches = rule->intended[k] == path_[depth - b + k];
        if (!matches) continue;
        int cost = rule->cost;
        if (cost != AccentSlipCost && j == a && rule->typed.front() != rule->intended.front())
          cost += FirstLetterPenalty;
        sources[related++] = {depth - b, j - a, cost};
      }
      bool alive = false;
      for (std::size_t s = 0; s < states_; ++s) {
        // (open is worked out below, from the cells set)
        int v = Unreachable;
        int rel = related_[s], unrel = unrelated_[s];
        auto from = [&](const Edit& edit) { return edit.unrelated ? unrel : rel; };
        if (same) v = At(depth - 1, static_cast<int>(s), j - 1);
        if (j > 0 && !same && from(replaced) >= 0)
          v = std::min(v, At(depth - 1, from(replaced), j - 1) + replaced.cost);
        if (from(missing) >= 0) v = std::min(v, At(depth - 1, from(missing), j) + missing.cost);
        if (rel >= 0)
          for (std::size_t k = 0; k < related; ++k)
            v = std::min(v, At(sources[k].depth, rel, sources[k].j) + sources[k].cost);
        if (v > limit_) v = Unreachable;
        alive = alive || v != Unreachable;
        open = open || (editable_[s] && v < limit_);
        Set(depth, s, j, v);
        least = std::min(least, v);
      }
      if (alive) first = std::min(first, j), last = j;
      if (!alive && j >= reach) break;  // nothing to the right can come alive
    }
    lo_[depth] = first, hi_[depth] = last;
    open_[depth] = open;
    return least;
  }

  // Whether a letter after the prefix up to depth may keep some cell alive: any letter while
  // an edit may still be made, else only one that the typed word has where a cell is alive.
  bool MayFollow(std::size_t depth, Letter letter) const {
    if (open_[depth]) return true;
    for (std::size_t j = lo_[depth]; j <= hi_[depth] && j + 1 < columns_; ++j)
      if (typed_.letters[j] == letter) return true;
    return false;
  }

  // What the whole typed word costs for the prefix up to depth.
  int Whole(std::size_t depth) const {
    int least = Unreachable;
    for (std::size_t s = 0; s < states_; ++s)
      least = std::min(least, At(depth, static_cast<int>(s), columns_ - 1));
    return least;
  }

 private:
  // The longest intended spelling of SoundAlikes, and of a typed one.
  static constexpr std::size_t SoundAlikeRows = 4;

  int At(std::size_t depth, int state, std::size_t j) const {
    if (j < lo_[depth] || j > hi_[depth]) return Unreachable;
    return cells_[(depth * states_ + static_cast<std::size_t>(state)) * columns_ + j];
  }
  void Set(std::size_t depth, std::size_t state, std::size_t j, int v) {
    cells_[(depth * states_ + state) * columns_ + j] = v;
  }

  const Typed& typed_;
  std::size_t columns_, states_ = 1;
  int limit_;
  // The state one edit fewer, by the kind of that edit; -1 where there is none.
  std::vector<int> related_, unrelated_;
  std::vector<int> cells_;
  std::vector<Letter> path_;
  std::vector<std::size_t> lo_, hi_;  // the columns of each row that may be alive
  std::vector<bool> editable_;        // by state: another edit may be made
  std::vector<bool> open_;            // by row: a cell may still be edited
};

std::size_t DebugNodes[3], DebugAlive[3];
struct DebugPrint { ~DebugPrint() { fprintf(stderr, "nodes %zu %zu alive %zu %zu\n", DebugNodes[1], DebugNodes[2], DebugAlive[1], DebugAlive[2]); } } debugPrint;
// The words of a tree whose alignment costs at most limit, found by walking only the prefixes
// some alignment of which stays within it.
class TreeWalk {
 public:
  TreeWalk(const Typed& typed, EditBounds bounds, int limit, std::string_view typedText,
           std::vector<Suggestion>& found)
      : pass_(bounds.maxEdits), alignment_(typed, bounds, limit), limit_(limit), typedText_(typedText), found_(found) {}

  void Walk(const WordTree& tree) {
    if (tree.nodes.empty()) return;
    text_.clear();
    Children(tree, 0, 0);
  }

 private:
  void Children(const WordTree& tree, std::uint32_t node, std::size_t depth) {
    if (depth >= engine::WordTextCapacity) return;
    std::size_t length = text_.size();
    for (std::uint32_t child = node + 1; child < tree.nodes[node].end;
         child = tree.nodes[child].end) {
      Letter stored = tree.nodes[child].letter;
      Letter letter = stored & ~WordTree::WordEnds;
      if (!alignment_.MayFollow(depth, letter)) continue;
      ++DebugNodes[pass_];
      if (alignment_.Extend(depth + 1, letter) > limit_) continue;
      ++DebugAlive[pass_];
      AppendLetter(text_, letter);
      if (stored & WordTree::WordEnds) {
        int cost = alignment_.Whole(depth + 1);
        if (cost <= limit_ && text_ != typedText_) found_.push_back({text_, cost});
      }
      Children(tree, child, depth + 1);
      text_.resize(length);
    }
  }

  std::size_t pass_;
  Alignment alignment_;
  int limit_;
  std::string_view typedText_;
  std::vector<Suggestion>& found_;
  std::string text_;
};

// What the cheapest edits from the intended text to the typed one cost, any number of them.
int WeightedEditCost(const Typed& typed, const std::vector<Letter>& letters) {
  Alignment alignment(typed, {0, 0, false}, Unreachable - 1, letters.size());
  std::size_t depth = 0;
  for (Letter letter : letters) alignment.Extend(++depth, letter);
  return alignment.Whole(depth);
}

// The edits between two texts, a swap of neighbours one edit (the optimal string alignment),
// or limit + 1 when they are more than limit; both at most WordTextCapacity letters.
std::size_t EditDistance(const std::vector<Letter>& a, const std::vector<Letter>& b,
                         std::size_t limit) {
  constexpr std::size_t Columns = engine::WordTextCapacity + 1;
  std::size_t rows[3][Columns];  // left uninitialised: each is written before it is read
  std::size_t *before = rows[0], *previous = rows[1], *row = rows[2];
  std::size_t m = std::min(b.size(), Columns - 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= m; ++j) {
      std::size_t replace = previous[j - 1] + (a[i - 1] != b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
      least = std::min(least, row[j]);
    }
    if (least > limit) return limit + 1;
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
void AddSplits(const KnownTrees& known, std::string_view text, std::vector<Suggestion>& found) {
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    std::string_view left = text.substr(0, cut), right = text.substr(cut);
    if (!SplitPartAllowed(left) || !SplitPartAllowed(right) || !IsLetter(left.back()) ||
        !IsLetter(right.front()))
      continue;
    if (known.Holds(left) && known.Holds(right))
      found.push_back({std::string(left) + " " + std::string(right), SplitCost});
  }
}

// The known words that sound like the text: those of its key, from each dictionary's key index
// (kept open for the process) and each list.
std::vector<std::string> SoundAlikeWords(const Lexicon& lexicon, std::string_view text) {
  static std::unordered_map<std::string, SoundIndexHandle> indexes;
  std::vector<std::string> keys = NearKeys(SoundKey(text));
  std::vector<std::string> words;
  for (SortedDictionary* dictionary : lexicon.dictionaries) {
    std::string tag = dictionary->name + '\n' + std::to_string(dictionary->end);
    auto at = indexes.find(tag);
    if (at == indexes.end())
      at = indexes.emplace(tag, OpenSoundIndex(dictionary->name, dictionary->end)).first;
    if (!at->second) continue;
    for (const std::string& key : keys) {
      std::vector<std::string> found = WordsSounding(*at->second, key);
      words.insert(words.end(), found.begin(), found.end());
    }
  }
  for (const std::vector<std::string>* list : lexicon.lists)
    for (const std::string& word : *list) {
      std::vector<std::string> near = NearKeys(SoundKey(word));
      if (std::any_of(near.begin(), near.end(), [&](const std::string& k) {
            return std::binary_search(keys.begin(), keys.end(), k);
          }))
        words.push_back(word);
    }
  std::sort(words.begin(), words.end(), engine::TextLess);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// A word that sounds alike costs what its edits cost, plus SoundMatchCost; a key index made
// before the dictionary last changed may name words it no longer holds, so each is looked up.
void AddSoundAlikes(const Lexicon& lexicon, const KnownTrees& known, const Typed& typed,
                    std::string_view text, std::vector<Suggestion>& found) {
  std::string key = SoundKey(text), plain = WithoutAccents(text);
  std::size_t letters = typed.letters.size();
  std::size_t limit = std::min(SoundAlikeEditLimit, std::max(std::size_t{2}, (letters - 1) / 2));
  for (std::string& word : SoundAlikeWords(lexicon, text)) {
    if (word == text) continue;
    if (WithoutAccents(word) == plain) {  // only the accents differ
      if (known.Holds(word)) found.push_back({std::move(word), AccentSlipCost});
      continue;
    }
    std::size_t longer = std::max(text.size(), word.size()),
                shorter = std::min(text.size(), word.size());
    if (longer - shorter > limit * MaxLetterBytes) continue;
    std::vector<Letter> other = LettersOf(word);
    std::size_t edits = EditDistance(typed.letters, other, limit);
    if (edits == 0 || edits > limit || !known.Holds(word)) continue;
    int cost = WeightedEditCost(typed, other) + SoundMatchCost;
    if (SoundKey(word) == key) cost -= SameKeyBonus;
    found.push_back({std::move(word), cost});
  }
}

void TakeCommonWordBonus(std::vector<Suggestion>& found, std::size_t from) {
  for (std::size_t k = from; k < found.size(); ++k)
    if (IsCommonWord(found[k].text)) found[k].cost -= CommonWordBonus;
}

// The best candidates, cheapest first, at most SuggestionLimit.
std::vector<Suggestion> RankedCandidates(const Lexicon& lexicon, const KnownTrees& known,
                                         std::string_view word) {
  if (word.empty() || word.size() > engine::WordTextCapacity) return {};
  std::string text = IsUnicodeText(word) ? engine::ComparedText(engine::UnicodeWordRule, word)
                                         : engine::ComparedText(word);
  Typed typed(text);
  std::vector<Suggestion> found;
  for (const auto& tree : known.Trees())
    TreeWalk(typed, {1, 1, true}, NearMissCostLimit, text, found).Walk(*tree);
  AddSplits(known, text, found);
  AddSoundAlikes(lexicon, known, typed, text, found);
  TakeCommonWordBonus(found, 0);
  bool weak = std::none_of(found.begin(), found.end(),
                           [](const Suggestion& s) { return s.cost < WeakOneEditCost; });
  if (weak) {
    std::size_t before = found.size();
    for (const auto& tree : known.Trees())
      TreeWalk(typed, {MaxNearEdits, MaxUnrelatedEdits, true}, NearMissCostLimit, text, found)
          .Walk(*tree);
    TakeCommonWordBonus(found, before);
  }
  // A text found several ways keeps its cheapest cost.
  std::sort(found.begin(), found.end(), [](const Suggestion& a, const Suggestion& b) {
    return a.text != b.text ? engine::TextLess(a.text, b.text) : a.cost < b.cost;
  });
  found.erase(
      std::unique(found.begin(), found.end(),
                  [](const Suggestion& a, const Suggestion& b) { return a.text == b.text; }),
      found.end());
  std::sort(found.begin(), found.end(), [](const Suggestion& a, const Suggestion& b) {
    return a.cost != b.cost ? a.cost < b.cost : engine::TextLess(a.text, b.text);
  });
  if (found.size() > SuggestionLimit) found.resize(SuggestionLimit);
  return found;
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
