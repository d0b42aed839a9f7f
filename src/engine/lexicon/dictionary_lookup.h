// Looking words up in sorted dictionary files without loading them: a binary search by
// positioned reads, resynchronised at the next line end, that narrows to one small block read
// and walks it. Batches of sorted words share the probes they have in common, and the lines
// probed in the first levels of the search, the same for every search, are kept (at most
// 2^ProbeCacheDepth of them). Small in-memory word lists (a personal list, the words accepted
// in a session) answer the same questions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc/failure.h"
#include "platform/posix/input_stream.h"

namespace lexicon {

struct WordTree;

// Below this many bytes a range is read whole and walked, instead of probed further.
constexpr std::size_t LookupBlockBytes = 128;
constexpr int ProbeCacheDepth = 12;

// What a lookup learned of one word.
struct Probe {
  bool found = false;
  // The longest prefix the word shares with any word of the list, in bytes: no word of the
  // list starts with a longer prefix of it, so an edit beyond it cannot make a known word.
  std::size_t sharedPrefix = 0;
};

// The line a probe of the range [lo, hi) found, and where the line after it starts.
struct ProbedLine {
  std::uint64_t start = 0, next = 0;
  std::string text;
};

// Owns its file: closed when the dictionary goes, so that a process opening many does not run
// out of descriptors.
struct SortedDictionary {
  SortedDictionary() = default;
  SortedDictionary(const SortedDictionary&) = delete;
  SortedDictionary& operator=(const SortedDictionary&) = delete;
  SortedDictionary(SortedDictionary&& other) noexcept { *this = std::move(other); }
  SortedDictionary& operator=(SortedDictionary&& other) noexcept;
  ~SortedDictionary() { platform::CloseInput(file); }

  std::string name;
  platform::InputStream file;
  std::uint64_t end = 0;  // its first Ctrl-Z, or its length: nothing after it counts
  // By node of the search tree, numbered as in a heap (the children of k are 2k+1 and 2k+2):
  // a search always splits the same range at the same line, so the path names the range.
  std::vector<ProbedLine> probed;
  std::vector<bool> probedKnown;
  // Its words as a letter tree, for the suggestions (word_tree.h): made at the first of them.
  std::shared_ptr<const WordTree> wordTree;
};

// Opens the file and finds where its text ends.
platform::Outcome OpenSortedDictionary(SortedDictionary& dictionary, std::string_view name);
void CloseSortedDictionary(SortedDictionary& dictionary);

// The words are compared texts (engine::ComparedText), distinct and ascending in the string
// order. Each probe learns from the list: found when it holds the word, sharedPrefix the larger.
// A read error, or a file cut short since it was opened, is the failure, and what the probes
// learned from this dictionary is not to be trusted then.
platform::Outcome LookUpSorted(SortedDictionary& dictionary, const std::vector<std::string>& words,
                               std::vector<Probe>& probes);
// The same for a list held ascending and distinct in memory.
void LookUpSorted(const std::vector<std::string>& list, const std::vector<std::string>& words,
                  std::vector<Probe>& probes);

// Every place a word may be known.
struct Lexicon {
  std::vector<SortedDictionary*> dictionaries;
  std::vector<const std::vector<std::string>*> lists;
  // A word with an apostrophe is known by its parts too (dictionary_format.h's ElisionOf): not
  // under the byte rule, whose apostrophe is a letter like any other.
  bool elides = true;
};

// Sorts and dedups words in place, then looks them all up in every source; the first
// dictionary that cannot be read is the failure. This is the one way into the lookup for
// those who ask what is known: the pipe, the suggestions.
platform::Result<std::vector<Probe>> LookUp(const Lexicon& lexicon,
                                            std::vector<std::string>& words);

// Adds the text to a sorted, distinct in-memory list, keeping it so.
void InsertSorted(std::vector<std::string>& list, std::string text);

}  // namespace lexicon
