// make-misspellings WORDS SEED COUNT EDITS: COUNT seeded misspellings of words from the file
// WORDS (one a line), each made by EDITS random typing slips, written as "MISSPELLING WORD"
// lines. The slips: a letter dropped, a neighbouring key struck as well, two letters swapped,
// a neighbouring key struck instead. The generator is its own, so that a seed gives the same
// set on every system.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> KeyRows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};

// xorshift64*: small, fast and the same everywhere.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ULL;
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

std::string Neighbours(char key) {
  std::string out;
  for (int row = 0; row < 3; ++row) {
    std::size_t column = KeyRows[row].find(key);
    if (column == std::string_view::npos) continue;
    auto add = [&](int r, int c) {
      if (r >= 0 && r < 3 && c >= 0 && c < static_cast<int>(KeyRows[r].size()))
        out += KeyRows[r][c];
    };
    int c = static_cast<int>(column);
    add(row, c - 1);
    add(row, c + 1);
    add(row - 1, c);
    add(row - 1, c + 1);
    add(row + 1, c - 1);
    add(row + 1, c);
  }
  return out;
}

char NeighbourOf(char key, Random& random) {
  std::string keys = Neighbours(key);
  return keys.empty() ? key : keys[random.Below(keys.size())];
}

std::string Slip(std::string word, Random& random) {
  std::size_t i = random.Below(word.size());
  switch (random.Below(4)) {
    case 0:
      if (word.size() > 2) word.erase(i, 1);
      break;
    case 1:
      word.insert(word.begin() + static_cast<std::ptrdiff_t>(i), NeighbourOf(word[i], random));
      break;
    case 2:
      if (i + 1 < word.size())
        std::swap(word[i], word[i + 1]);
      else if (i > 0)
        std::swap(word[i - 1], word[i]);
      break;
    default:
      word[i] = NeighbourOf(word[i], random);
  }
  return word;
}

bool Plain(const std::string& word) {
  if (word.size() < 4 || word.size() > 12) return false;
  for (char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make-misspellings WORDS SEED COUNT EDITS\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);)
    if (Plain(line)) words.push_back(line);
  if (words.empty()) {
    std::fprintf(stderr, "make-misspellings: no words in %s\n", argv[1]);
    return 2;
  }
  Random random{std::stoull(argv[2]) * 0x9E3779B97F4A7C15ULL + 1};
  std::size_t count = std::stoul(argv[3]), edits = std::stoul(argv[4]);
  std::set<std::string> made;
  for (std::size_t tries = 0; made.size() < count && tries < count * 10; ++tries) {
    const std::string& word = words[random.Below(words.size())];
    std::string typo = word;
    for (std::size_t k = 0; k < edits; ++k) typo = Slip(typo, random);
    if (typo == word || !made.insert(typo).second) continue;
    std::printf("%s %s\n", typo.c_str(), word.c_str());
  }
  return 0;
}
