// Candidate generation, lookup and ranking of near misses.
#include "engine/lexicon/suggest.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/lexicon/common_words.h"
#include "engine/lexicon/sound_key.h"
#include "engine/word_rule.h"
#include "engine/word_table.h"

namespace lexicon {
namespace {

// Spellings that sound like others, typed for intended, both ways where both happen.
struct SoundAlike {
  std::string_view typed, intended;
};
constexpr SoundAlike SoundAlikes[] = {
    {"F", "PH"},  {"PH", "F"},  {"F", "GH"},      {"K", "C"},       {"C", "K"},   {"K", "CH"},
    {"C", "CH"},  {"S", "C"},   {"C", "S"},       {"S", "SC"},      {"SH", "CH"}, {"CH", "SH"},
    {"SH", "TI"}, {"SH", "CI"}, {"SION", "TION"}, {"TION", "SION"}, {"J", "G"},   {"G", "J"},
    {"J", "DG"},  {"KS", "X"},  {"X", "KS"},      {"W", "WH"},      {"N", "KN"},  {"R", "WR"},
    {"KW", "QU"}, {"U", "OU"},  {"OU", "U"},      {"U", "OO"},      {"OO", "U"},  {"O", "AU"},
    {"AU", "O"},  {"O", "OU"},  {"O", "OA"},      {"O", "OW"},      {"A", "AI"},  {"A", "EA"},
    {"E", "EA"},  {"EE", "EA"}, {"EA", "EE"},     {"E", "IE"},      {"EE", "I"},  {"I", "EE"},
    {"I", "IE"},  {"I", "IGH"}, {"Y", "IE"},      {"ER", "OR"},     {"OR", "ER"}, {"ER", "AR"},
    {"AR", "ER"}, {"ER", "RE"}, {"RE", "ER"},     {"M", "MB"},      {"G", "GU"},  {"Z", "S"},
};

constexpr std::string_view Alphabet = "'ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::array<std::string_view, 3> KeyRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr char Apostrophe = '\'';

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

bool NeighbourKeys(char a, char b) {
  return Keys.neighbours[static_cast<unsigned char>(a)][static_cast<unsigned char>(b)];
}

bool IsVowel(char c) {
  return Keys.vowels[static_cast<unsigned char>(c)];
}

// A letter that has a case: any word letter of the byte rule but the apostrophe.
bool IsLetter(char c) {
  return c != Apostrophe && engine::IsByteLetter(static_cast<std::uint8_t>(c));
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

int AtPosition(std::size_t i, int cost) {
  return i == 0 ? cost + FirstLetterPenalty : cost;
}

struct Candidate {
  std::string text;
  int cost = 0;
  // Where a second edit may go. After a cheap slip at i, a second cheap slip before i - 1 makes
  // a text that the same two slips made the other way round make too, so it is left to them.
  std::size_t secondFrom = 0;
};

struct Suggestion {
  std::string text;  // dictionary text: upper case, a space between the parts of a split
  int cost = 0;
};
using Candidates = std::vector<Candidate>;

// Which letters an edit may bring in: any, or only those of the cheap slips (a doubled or
// neighbouring key, a vowel for a vowel, an apostrophe), which bounds the second edit.
enum class Letters { Any, CheapSlips };

bool MayInsert(char c, char before, char at, Letters letters) {
  return letters == Letters::Any || c == before || c == at || c == Apostrophe ||
         NeighbourKeys(c, before) || NeighbourKeys(c, at);
}

bool MayReplace(char c, char at, Letters letters) {
  return letters == Letters::Any || NeighbourKeys(c, at) || (IsVowel(c) && IsVowel(at));
}

// Every text one edit from text whose edit lies from byte `from` on and within its first
// `reach` bytes (no known word differs from it earlier), splits left out.
template <typename Emit>
void ForOneEdits(std::string_view text, std::size_t from, std::size_t reach, int base,
                 Letters letters, Emit&& emit) {
  std::size_t n = text.size();
  std::string edited;
  for (std::size_t i = from; i <= n && i <= reach; ++i) {
    std::size_t afterCheap = i > 0 ? i - 1 : 0;
    char before = i > 0 ? text[i - 1] : '\0', at = i < n ? text[i] : '\0';
    for (char c : Alphabet) {  // a letter the typist missed
      if (!MayInsert(c, before, at, letters)) continue;
      int cost = (c == before || c == at) ? DoublingCost
                 : c == Apostrophe        ? ApostropheCost
                                          : StrayOrMissingCost;
      edited.assign(text.substr(0, i)).push_back(c);
      edited.append(text.substr(i));
      bool cheap = MayInsert(c, before, at, Letters::CheapSlips);
      emit(edited, base + AtPosition(i, cost), cheap ? afterCheap : 0, i);
    }
    if (i == n) break;
    char after = i + 1 < n ? text[i + 1] : '\0';
    int strayCost = (at == before || at == after) ? DoublingCost : StrayOrMissingCost;
    edited.assign(text.substr(0, i)).append(text.substr(i + 1));
    if (!edited.empty()) emit(edited, base + AtPosition(i, strayCost), afterCheap, i);
    for (char c : Alphabet) {  // a key struck in place of the intended one
      if (c == at || !MayReplace(c, at, letters)) continue;
      edited.assign(text);
      edited[i] = c;
      bool cheap = MayReplace(c, at, Letters::CheapSlips);
      emit(edited, base + AtPosition(i, ReplacementCost(c, at)), cheap ? afterCheap : 0, i);
    }
    if (i + 1 < n && at != after) {
      edited.assign(text);
      std::swap(edited[i], edited[i + 1]);
      emit(edited, base + AtPosition(i, SwapCost), afterCheap, i);
    }
    for (const SoundAlike& rule : SoundAlikes) {  // spelt as it sounds
      if (!text.substr(i).starts_with(rule.typed)) continue;
      edited.assign(text.substr(0, i)).append(rule.intended);
      edited.append(text.substr(i + rule.typed.size()));
      int cost = edited[0] == text[0] ? SoundAlikeCost : AtPosition(i, SoundAlikeCost);
      emit(edited, base + cost, afterCheap, i);
    }
  }
}

// The first bytes of a text as one number, so that most comparisons of the sort are one
// integer comparison: the string order of texts that differ in these bytes. Texts hold no zero
// bytes, so the zero padding orders a shorter text first as the string order does.
using SortKey = unsigned __int128;
constexpr std::size_t SortKeyBytes = sizeof(SortKey);

SortKey SortKeyOf(std::string_view text) {
  unsigned char bytes[SortKeyBytes] = {};
  std::memcpy(bytes, text.data(), std::min(text.size(), SortKeyBytes));
  std::uint64_t high = 0, low = 0;
  std::memcpy(&high, bytes, sizeof high);
  std::memcpy(&low, bytes + sizeof high, sizeof low);
  if constexpr (std::endian::native == std::endian::little) {
    high = __builtin_bswap64(high);
    low = __builtin_bswap64(low);
  }
  return (static_cast<SortKey>(high) << 64) | low;
}

// The cheapest cost of each distinct text, in the string order.
void KeepCheapest(Candidates& candidates) {
  struct Keyed {
    SortKey key;
    std::uint32_t index;
  };
  std::vector<Keyed> order(candidates.size());
  for (std::size_t k = 0; k < candidates.size(); ++k)
    order[k] = {SortKeyOf(candidates[k].text), static_cast<std::uint32_t>(k)};
  std::sort(order.begin(), order.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    const Candidate &x = candidates[a.index], &y = candidates[b.index];
    int compared = x.text.compare(y.text);  // the string order: bytes as unsigned values
    return compared != 0 ? compared < 0 : x.cost < y.cost;
  });
  // Of a text made several ways, each cheap slip alone bounds where its second edit may go.
  Candidates kept;
  kept.reserve(candidates.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    Candidate& c = candidates[order[k].index];
    if (k > 0 && order[k - 1].key == order[k].key && kept.back().text == c.text) {
      kept.back().secondFrom = std::max(kept.back().secondFrom, c.secondFrom);
      continue;
    }
    kept.push_back(std::move(c));
  }
  candidates = std::move(kept);
}

// The one way the suggestions of a word ask what is known. After the first failure it answers
// that nothing is, so the work ends soon, and the failure is what the suggestions give.
class KnownTexts {
 public:
  explicit KnownTexts(const Lexicon& lexicon) : lexicon_(lexicon) {}

  // Sorts and dedups texts in place; the probes line up with them.
  std::vector<Probe> Ask(std::vector<std::string>& texts) {
    if (!failure_) {
      platform::Result<std::vector<Probe>> probes = LookUp(lexicon_, texts);
      if (probes) return std::move(*probes);
      failure_ = probes.Error();
    }
    return std::vector<Probe>(texts.size());
  }
  std::vector<Probe> Ask(const Candidates& candidates) {
    std::vector<std::string> texts;
    texts.reserve(candidates.size());
    for (const Candidate& c : candidates) texts.push_back(c.text);
    return Ask(texts);  // already sorted and distinct, so the probes line up
  }
  const platform::Outcome& Failed() const { return failure_; }

 private:
  const Lexicon& lexicon_;
  platform::Outcome failure_;
};

bool SplitPartAllowed(std::string_view part) {
  return part.size() >= 2 || part == "A" || part == "I";
}

// The two known words a missing space would make of text; at most reach bytes to the left.
void AddSplits(KnownTexts& known, std::string_view text, std::size_t reach,
               std::vector<Suggestion>& found) {
  std::vector<std::size_t> cuts;
  std::vector<std::string> parts;
  for (std::size_t cut = 1; cut < text.size() && cut <= reach; ++cut) {
    std::string_view left = text.substr(0, cut), right = text.substr(cut);
    if (!SplitPartAllowed(left) || !SplitPartAllowed(right) || !IsLetter(left.back()) ||
        !IsLetter(right.front()))
      continue;
    cuts.push_back(cut);
    parts.emplace_back(left);
    parts.emplace_back(right);
  }
  if (cuts.empty()) return;
  std::vector<std::string> sorted = parts;
  std::vector<Probe> probes = known.Ask(sorted);
  auto isKnown = [&](const std::string& part) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), part, engine::TextLess);
    return probes[static_cast<std::size_t>(at - sorted.begin())].found;
  };
  for (std::size_t k = 0; k < cuts.size(); ++k)
    if (isKnown(parts[2 * k]) && isKnown(parts[2 * k + 1]))
      found.push_back({parts[2 * k] + " " + parts[2 * k + 1], SplitCost});
}

void AddFound(const Candidates& candidates, const std::vector<Probe>& probes,
              std::vector<Suggestion>& found) {
  for (std::size_t k = 0; k < candidates.size(); ++k)
    if (probes[k].found) found.push_back({candidates[k].text, candidates[k].cost});
}

// The prefixes with which no known word starts, learned from the one-edit lookups (a text
// shares at most sharedPrefix bytes with any known word), none the prefix of another.
class DeadPrefixes {
 public:
  DeadPrefixes(std::string_view text, std::size_t reach, const Candidates& oneEdit,
               const std::vector<Probe>& probes) {
    std::vector<std::string> dead;
    if (reach < text.size()) dead.emplace_back(text.substr(0, reach + 1));
    for (std::size_t k = 0; k < oneEdit.size(); ++k)
      if (probes[k].sharedPrefix < oneEdit[k].text.size())
        dead.push_back(oneEdit[k].text.substr(0, probes[k].sharedPrefix + 1));
    std::sort(dead.begin(), dead.end(), engine::TextLess);
    for (std::string& prefix : dead) {
      if (!prefixes_.empty() && prefix.starts_with(prefixes_.back())) continue;
      keys_.push_back(SortKeyOf(prefix));
      prefixes_.push_back(std::move(prefix));
    }
    lo_ = keys_.begin(), hi_ = keys_.end();
  }

  // Narrows the tests that follow to the prefixes that start with the text, for texts that do.
  void Within(std::string_view text) {
    lo_ = keys_.begin(), hi_ = keys_.end();
    if (text.empty() || text.size() >= SortKeyBytes) return;
    SortKey key = SortKeyOf(text), rest = ~SortKey{0} >> (8 * text.size());
    lo_ = std::lower_bound(keys_.cbegin(), keys_.cend(), key);
    hi_ = std::upper_bound(lo_, keys_.cend(), key | rest);
  }

  // Of ascending prefixes none the prefix of another, only the greatest one not above a text
  // can be its prefix; the keys find it, and settle the test unless it is longer than a key.
  bool Starts(std::string_view text) const {
    if (lo_ == hi_) return false;
    SortKey key = SortKeyOf(text);
    auto at = std::upper_bound(lo_, hi_, key);
    if (at == lo_) return false;
    const std::string& prefix = prefixes_[static_cast<std::size_t>(at - keys_.begin()) - 1];
    if (prefix.size() > SortKeyBytes) return text.starts_with(prefix);
    if (text.size() < prefix.size()) return false;
    std::size_t dropped = 8 * (SortKeyBytes - prefix.size());
    SortKey differ = key ^ keys_[static_cast<std::size_t>(at - keys_.begin()) - 1];
    return dropped == 8 * SortKeyBytes || (differ >> dropped) == 0;
  }

 private:
  std::vector<SortKey> keys_;
  std::vector<std::string> prefixes_;
  std::vector<SortKey>::const_iterator lo_, hi_;
};

// Texts two edits away: a second edit of the cheap slips on each one-edit text, cheapest first,
// within the lookup limit; an edit is only made where a known word may still follow. The limit
// counts every text made, also those no lookup could find: the word itself and those under a
// dead prefix, which are left out.
Candidates TwoEdits(std::string_view text, std::size_t reach, const Candidates& oneEdit,
                    const std::vector<Probe>& probes) {
  std::vector<std::size_t> order(oneEdit.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return oneEdit[a].cost < oneEdit[b].cost; });
  DeadPrefixes dead(text, reach, oneEdit, probes);
  Candidates twoEdits;
  std::size_t made = 0;
  for (std::size_t k : order) {
    if (made >= TwoEditLookupLimit) break;
    const std::string& from = oneEdit[k].text;
    std::size_t scope = std::string::npos;
    // Every text made by an edit at i starts with the first i bytes of the one-edit text.
    ForOneEdits(from, oneEdit[k].secondFrom, probes[k].sharedPrefix, oneEdit[k].cost,
                Letters::CheapSlips,
                [&](const std::string& edited, int cost, std::size_t secondFrom, std::size_t i) {
                  ++made;
                  if (i != scope) dead.Within(std::string_view(from).substr(0, scope = i));
                  if (edited != text && !dead.Starts(edited))
                    twoEdits.push_back({edited, cost, secondFrom});
                });
  }
  KeepCheapest(twoEdits);
  return twoEdits;
}

// The edits between two texts, a swap of neighbours one edit (the optimal string alignment).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t replace = previous[j - 1] + (a[i - 1] != b[j - 1]);
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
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

// What the cheapest edits from the intended text to the typed one cost, by the costs of the
// single edits (a weighted optimal string alignment).
int WeightedEditCost(std::string_view typed, std::string_view intended) {
  std::size_t n = typed.size(), m = intended.size();
  std::vector<int> before(m + 1), previous(m + 1), row(m + 1);
  auto stray = [&](std::size_t i) {  // typed[i] is not in the intended text
    bool doubled = (i > 0 && typed[i - 1] == typed[i]) || (i + 1 < n && typed[i + 1] == typed[i]);
    return AtPosition(i, doubled ? DoublingCost : StrayOrMissingCost);
  };
  auto missing = [&](std::size_t j) {  // intended[j] was not typed
    bool doubled =
        (j > 0 && intended[j - 1] == intended[j]) || (j + 1 < m && intended[j + 1] == intended[j]);
    int cost = intended[j] == Apostrophe ? ApostropheCost
               : doubled                 ? DoublingCost
                                         : StrayOrMissingCost;
    return AtPosition(j, cost);
  };
  previous[0] = 0;
  for (std::size_t j = 1; j <= m; ++j) previous[j] = previous[j - 1] + missing(j - 1);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = previous[0] + stray(i - 1);
    for (std::size_t j = 1; j <= m; ++j) {
      char t = typed[i - 1], w = intended[j - 1];
      int replace = previous[j - 1] + (t == w ? 0 : AtPosition(j - 1, ReplacementCost(w, t)));
      row[j] = std::min({previous[j] + stray(i - 1), row[j - 1] + missing(j - 1), replace});
      if (i > 1 && j > 1 && t == intended[j - 2] && typed[i - 2] == w)
        row[j] = std::min(row[j], before[j - 2] + AtPosition(j - 2, SwapCost));
    }
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[m];
}

// A key index made before the dictionary last changed may name words it no longer holds, so
// every sound-alike is looked up as well.
void AddSoundAlikes(const Lexicon& lexicon, KnownTexts& known, std::string_view text,
                    std::vector<Suggestion>& found) {
  std::string key = SoundKey(text), plain = WithoutAccents(text);
  std::size_t limit =
      std::min(SoundAlikeEditLimit, std::max(std::size_t{2}, (text.size() - 1) / 2));
  std::vector<Suggestion> near;
  std::vector<std::string> texts;
  for (std::string& word : SoundAlikeWords(lexicon, text)) {
    if (word != text && WithoutAccents(word) == plain) {  // only the accents differ
      texts.push_back(word);
      near.push_back({std::move(word), AccentSlipCost});
      continue;
    }
    std::size_t longer = std::max(text.size(), word.size()),
                shorter = std::min(text.size(), word.size());
    if (longer - shorter > limit) continue;
    std::size_t edits = EditDistance(text, word);
    if (edits == 0 || edits > limit) continue;
    int cost = WeightedEditCost(text, word) + SoundMatchCost;
    if (SoundKey(word) == key) cost -= SameKeyBonus;
    texts.push_back(word);
    near.push_back({std::move(word), cost});
  }
  if (near.empty()) return;
  std::vector<Probe> probes = known.Ask(texts);  // the words came sorted and distinct
  for (std::size_t k = 0; k < near.size(); ++k)
    if (probes[k].found) found.push_back(std::move(near[k]));
}

// The best candidates, cheapest first, at most SuggestionLimit.
std::vector<Suggestion> RankedCandidates(const Lexicon& lexicon, KnownTexts& known,
                                         std::string_view word) {
  if (word.empty() || word.size() > engine::WordTextCapacity) return {};
  std::string text = IsUnicodeText(word) ? engine::ComparedText(engine::UnicodeWordRule, word)
                                         : engine::ComparedText(word);
  std::vector<std::string> self{text};
  std::size_t reach = known.Ask(self).front().sharedPrefix;

  Candidates oneEdit;
  ForOneEdits(text, 0, reach, 0, Letters::Any,
              [&](const std::string& edited, int cost, std::size_t secondFrom, std::size_t) {
                oneEdit.push_back({edited, cost, secondFrom});
              });
  KeepCheapest(oneEdit);
  std::erase_if(oneEdit, [&](const Candidate& c) { return c.text == text; });
  std::vector<Probe> probes = known.Ask(oneEdit);
  std::vector<Suggestion> found;
  AddFound(oneEdit, probes, found);
  AddSplits(known, text, reach, found);
  AddSoundAlikes(lexicon, known, text, found);
  for (Suggestion& s : found)
    if (IsCommonWord(s.text)) s.cost -= CommonWordBonus;
  bool weak = std::none_of(found.begin(), found.end(),
                           [](const Suggestion& s) { return s.cost < WeakOneEditCost; });
  if (weak) {
    Candidates twoEdits = TwoEdits(text, reach, oneEdit, probes);
    std::size_t oneEditFound = found.size();
    AddFound(twoEdits, known.Ask(twoEdits), found);
    for (std::size_t k = oneEditFound; k < found.size(); ++k)
      if (IsCommonWord(found[k].text)) found[k].cost -= CommonWordBonus;
  }
  // A text found both ways keeps its cheapest cost.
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
  if (NeighbourKeys(intended, typed)) return NeighbourKeyCost;
  if (IsVowel(intended) && IsVowel(typed)) return VowelCost;
  return OtherLetterCost;
}

platform::Result<std::vector<std::string>> Suggest(const Lexicon& lexicon, std::string_view word) {
  CasePattern pattern = CasePatternOf(word);
  KnownTexts known(lexicon);
  std::vector<Suggestion> ranked = RankedCandidates(lexicon, known, word);
  if (known.Failed()) return *known.Failed();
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
