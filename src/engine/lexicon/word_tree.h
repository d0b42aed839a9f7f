// The known words of a dictionary or a list as a tree of their letters, read whole once, so
// that the near misses of a word are found by one walk that shares the work of every prefix,
// and the letters a near miss may bring in are those of the words in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/failure.h"

namespace lexicon {

struct SortedDictionary;

// A letter of a compared text: a code point of UTF-8; a byte that is no part of UTF-8 (a code
// page's) is RawByteLetter plus the byte, and is written back as that byte, so that texts that
// are not UTF-8 meet byte by byte and no edit makes UTF-8 invalid.
using Letter = char32_t;
constexpr Letter RawByteLetter = 0x200000;

std::vector<Letter> LettersOf(std::string_view text);
void LettersInto(std::string_view text, std::vector<Letter>& letters);  // LettersOf, reusing room
void AppendLetter(std::string& out, Letter letter);

// Nodes level by level, so that the children of a node lie side by side: those of node n are
// [nodes[n].first, nodes[n + 1].first), which the last node, past the others, closes.
struct WordTree {
  static constexpr Letter WordEnds = 0x80000000;  // in letter: a word ends at the node
  struct Node {
    Letter letter = 0;
    std::uint32_t first = 0;  // the node's first child
  };
  std::vector<Node> nodes;  // nodes[0] is the root, which holds no letter
};

// The tree of the texts (compared texts, any order; empty ones and repeats left out).
WordTree MakeWordTree(std::vector<std::string_view> texts);

// Whether the tree holds the text as a whole word.
bool TreeHolds(const WordTree& tree, std::string_view text);

// The dictionary's tree, read once by one pass over the file and kept with it; the failure of
// a file that cannot be read.
platform::Result<std::shared_ptr<const WordTree>> WordTreeOf(SortedDictionary& dictionary);

}  // namespace lexicon
