// Building the letter tree of sorted texts in one pass, and reading a dictionary's whole.
#include "engine/lexicon/word_tree.h"

#include <utf8proc.h>

#include <algorithm>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_lookup.h"

namespace lexicon {
namespace {

constexpr std::size_t TreeReadBytes = 1 << 16;

// The letter at byte i of the text, i moved past it.
Letter NextLetter(std::string_view text, std::size_t& i) {
  auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) return ++i, byte;
  const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_int32_t code;
  utf8proc_ssize_t length =
      utf8proc_iterate(at + i, static_cast<utf8proc_ssize_t>(text.size() - i), &code);
  if (length <= 0) return ++i, RawByteLetter + byte;
  i += static_cast<std::size_t>(length);
  return static_cast<Letter>(code);
}

}  // namespace

std::vector<Letter> LettersOf(std::string_view text) {
  std::vector<Letter> letters;
  LettersInto(text, letters);
  return letters;
}

void LettersInto(std::string_view text, std::vector<Letter>& letters) {
  letters.clear();
  for (std::size_t i = 0; i < text.size();) letters.push_back(NextLetter(text, i));
}

// The inverse of NextLetter. A letter taken from a tree node must have its WordEnds mark masked
// off first, since the comparisons here read the whole value.
void AppendLetter(std::string& out, Letter letter) {
  if (letter < 0x80) return out.push_back(static_cast<char>(letter));
  if (letter >= RawByteLetter) return out.push_back(static_cast<char>(letter - RawByteLetter));
  utf8proc_uint8_t bytes[4];
  utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(letter), bytes);
  out.append(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length));
}

namespace {

// A node of the tree as it is first made, in preorder: its first child follows it, its next
// sibling follows its subtree.
struct PreorderNode {
  Letter letter = 0;
  std::uint32_t end = 0;  // past the node's subtree
};

// Each text is compared only with the one before it: the shared prefix keeps its nodes, deeper
// ones are closed, and new ones are added for the rest. AB then AC gives root 0, A 1, B 2, C 3; B
// ends at 3, and A, C and the root at 4.
std::vector<PreorderNode> PreorderTree(std::vector<std::string_view> texts) {
  // Sorting brings texts with a common prefix together; otherwise a parent could get two children
  // of the same letter, and TreeHolds follows just the first.
  if (!std::is_sorted(texts.begin(), texts.end())) std::sort(texts.begin(), texts.end());
  std::vector<PreorderNode> nodes;
  nodes.reserve(texts.size() * 3 + 1);
  nodes.push_back({});
  // The path to the last word: its letters and its nodes (path[0] the root).
  std::vector<Letter> letters, word;
  std::vector<std::uint32_t> path{0};
  auto close = [&](std::size_t depth) {  // ends the nodes below depth
    for (; path.size() > depth + 1; path.pop_back())
      nodes[path.back()].end = static_cast<std::uint32_t>(nodes.size());
  };
  for (std::string_view text : texts) {
    if (text.empty()) continue;
    LettersInto(text, word);
    std::size_t shared = 0;
    while (shared < word.size() && shared < letters.size() && word[shared] == letters[shared])
      ++shared;
    close(shared);
    for (std::size_t k = shared; k < word.size(); ++k) {
      path.push_back(static_cast<std::uint32_t>(nodes.size()));
      nodes.push_back({word[k], 0});
    }
    // A repeated text adds no nodes and only sets this mark again.
    nodes[path.back()].letter |= WordTree::WordEnds;
    std::swap(letters, word);
  }
  close(0);
  // close never takes the root off the path, so its end is set here.
  nodes[0].end = static_cast<std::uint32_t>(nodes.size());
  nodes[0].letter = 0;  // the empty text is no word
  return nodes;
}

}  // namespace

WordTree MakeWordTree(std::vector<std::string_view> texts) {
  std::vector<PreorderNode> preorder = PreorderTree(std::move(texts));
  // The nodes level by level: order holds them by their place in preorder.
  std::vector<std::uint32_t> order{0};
  order.reserve(preorder.size());
  WordTree tree;
  tree.nodes.reserve(preorder.size() + 1);
  // order is a queue that grows while it is read, hence the index: push_back may move its storage.
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::uint32_t node = order[k];
    // The children are queued right after this, so they run from this node's first to the next
    // node's first. For AB and AC the firsts are 1, 2, 4, 4, and the leaf B has the empty range 4
    // to 4.
    tree.nodes.push_back({preorder[node].letter, static_cast<std::uint32_t>(order.size())});
    for (std::uint32_t child = node + 1; child < preorder[node].end; child = preorder[child].end)
      order.push_back(child);
  }
  // An extra node closes the range of the last real one, so that node + 1 can be read for it too.
  tree.nodes.push_back({0, static_cast<std::uint32_t>(order.size())});
  return tree;
}

bool TreeHolds(const WordTree& tree, std::string_view text) {
  if (text.empty() || tree.nodes.empty()) return false;
  std::uint32_t node = 0;
  for (std::size_t i = 0; i < text.size();) {
    Letter letter = NextLetter(text, i);
    std::uint32_t child = tree.nodes[node].first, end = tree.nodes[node + 1].first;
    while (child < end && (tree.nodes[child].letter & ~WordTree::WordEnds) != letter) ++child;
    if (child >= end) return false;
    node = child;
  }
  // A mere prefix of a word reaches a node without the mark and is not held.
  return (tree.nodes[node].letter & WordTree::WordEnds) != 0;
}

// The tree is built on the first call and kept in the dictionary; a failed read leaves nothing
// kept, so the next call reads again.
platform::Result<std::shared_ptr<const WordTree>> WordTreeOf(SortedDictionary& dictionary) {
  if (dictionary.wordTree) return dictionary.wordTree;
  std::string bytes(static_cast<std::size_t>(dictionary.end), '\0');
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t want = std::min(TreeReadBytes, bytes.size() - at);
    long got = platform::ReadInputAt(dictionary.file, at,
                                     reinterpret_cast<std::uint8_t*>(bytes.data() + at), want);
    if (got < 0) return platform::FileFailure(dictionary.name, dictionary.file.error);
    if (got == 0) return platform::Failure{dictionary.name, 0, "shorter than when it was opened"};
    // A read may give fewer bytes than asked for, so the next goes on from where it stopped.
    at += static_cast<std::size_t>(got);
  }
  // These are views, so bytes must stay unchanged until the tree is made; the tree itself holds
  // only letters.
  std::vector<std::string_view> texts;
  ForEachLine(bytes, [&](std::string_view text) {
    if (!text.empty() && !HoldsLowerCase(text)) texts.push_back(text);
  });
  dictionary.wordTree = std::make_shared<const WordTree>(MakeWordTree(std::move(texts)));
  return dictionary.wordTree;
}

}  // namespace lexicon
