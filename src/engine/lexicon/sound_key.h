// Sound-alike keys: a word's consonant skeleton as English spelling sounds it, so that words
// spelt the way they sound (trubble, nashun) meet the words they mean (trouble, nation), and
// the key index kept beside a dictionary that finds the known words of a key without reading
// the dictionary whole.
//
// The key, a Metaphone-like table applied left to right, the longest spelling first:
//   at the start     KN GN PN -> N, WR -> R, PS -> S, WH -> W, X -> S, a vowel -> A
//   TCH CH SH        -> X     TIO TIA CIA CIO SIO SIA -> X (nation, special, vision)
//   PH -> F, V -> F  TH -> 0  CK Q -> K, X -> KS, C before E I Y -> S, else C -> K
//   DGE DGI -> J     G before E I Y -> J, else G -> K; GH before a consonant or at the end -> -
//   D -> T           S Z -> S, B J L M N P R T F K as themselves, MB at the end -> M
//   W Y -> themselves before a vowel, else -; H -> itself before a vowel unless after one
//   a vowel (A E I O U) after the first letter -> -, an apostrophe -> -
// A letter doubled counts once (trubble and trouble both give TRBL).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/failure.h"

namespace lexicon {

// Bumped when the key table changes, so that key indexes made before are made again.
constexpr int SoundKeyVersion = 3;
// The known words one key may bring at most.
constexpr std::size_t SoundMatchLimit = 500;

// The text in upper case without its accents (CAFÉ -> CAFE, ÉTÉ -> ETE), when it is UTF-8;
// other bytes as they are.
std::string WithoutAccents(std::string_view text);

// The key of a compared text (upper case), its accents left out.
std::string SoundKey(std::string_view text);

// The key and the keys one letter shorter: two keys meet when these of both share one, which
// they do when one letter of the key is left out, added or changed.
std::vector<std::string> NearKeys(const std::string& key);

// The key index of one dictionary: lines of "NEAR-KEY WORD" for each near key of each word, sorted,
// in a file made once in the user's data folder (wordwarden/sound-keys, named by the dictionary
// file's identity and length), mapped when opened and searched where it lies.
struct SoundIndex;
struct SoundIndexDeleter {
  void operator()(SoundIndex* index) const;
};
using SoundIndexHandle = std::unique_ptr<SoundIndex, SoundIndexDeleter>;

// Opens the key index of the dictionary file, making it first when there is none (and keeping it
// where the data folder can be written); null when the dictionary cannot be read or holds no
// word: suggestions go without sound-alikes then.
SoundIndexHandle OpenSoundIndex(std::string_view dictionaryName, std::uint64_t dictionaryEnd);

// Calls take for the known words of the key, at most SoundMatchLimit; a failure to read the
// index ends them.
void WordsSounding(SoundIndex& index, std::string_view key,
                   const std::function<void(std::string_view word)>& take);

}  // namespace lexicon
