// Making the benchmarks' document and huge dictionary.
#include "bench_inputs.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace bench {
namespace {

// Makes both benchmark inputs from one dictionary file. For the document, the file is read into
// memory as words, then a generator with a fixed seed picks words that are lowered, sometimes
// misspelled, grouped into sentences and wrapped into lines until the byte count is reached. The
// huge dictionary is never held whole: filler lines go out in blocks, and the source file's bytes
// are copied behind them unchanged.
constexpr std::size_t FillerLetters = 7;

// A fixed 64-bit linear congruential generator: the same document on every machine.
struct Generator {
  std::uint64_t state = 0x5eed;
  std::size_t Below(std::size_t n) {
    // The product wraps modulo 2^64, where the low bits repeat with short periods, so the result
    // is taken from the high ones. n must not be zero.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % n);
  }
};

std::string Lowered(std::string word) {
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}

// Two letters swapped inside the word: usually no word at all.
std::string Misspelled(std::string word) {
  // "letter" becomes "lteter"; a shorter word, or one with equal letters there such as "book",
  // stays as it is.
  if (word.size() >= 4) std::swap(word[1], word[2]);
  return word;
}

}  // namespace

std::vector<std::string> ReadDictionaryWords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

std::string MakeDocument(const std::vector<std::string>& words, std::size_t bytes) {
  Generator pick;
  std::string document, line;
  std::size_t inSentence = 0, sentenceLength = 8, count = 0;
  while (document.size() + line.size() < bytes && !words.empty()) {
    std::string word = Lowered(words[pick.Below(words.size())]);
    if (++count % MisspellingEvery == 0) word = Misspelled(word);
    if (inSentence == 0) {
      if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
      // Gives 8 to 19 words a sentence.
      sentenceLength = 8 + pick.Below(12);
    }
    if (++inSentence == sentenceLength) {
      word += '.';
      inSentence = 0;
    }
    if (!line.empty() && line.size() + 1 + word.size() > LineWidth) {
      document += line + "\r\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  document += line;
  // The loop stops at or past the wanted size, so this cuts the excess, even inside a word;
  // without words it fills the whole document with spaces.
  document.resize(bytes, ' ');
  return document;
}

bool WriteHugeDictionary(const std::string& dictionary, const std::string& out,
                         std::size_t fillerLines) {
  std::ifstream in(dictionary, std::ios::binary);
  std::ofstream file(out, std::ios::binary);
  if (!in || !file) return false;
  std::string filler(1 + FillerLetters, 'A');
  filler[0] = '\'';
  std::string block;
  for (std::size_t n = 0; n < fillerLines; ++n) {
    block += filler;
    block += "\r\n";
    // Counts up like an odometer: past 'Z' a letter returns to 'A' and carries left, so 'AAAAAAZ
    // is followed by 'AAAAABA. Stopping at i > 0 keeps the apostrophe.
    for (std::size_t i = filler.size() - 1; i > 0 && ++filler[i] > 'Z'; --i) filler[i] = 'A';
    if (block.size() > (1 << 20)) {
      file << block;
      block.clear();
    }
  }
  // Inserting a stream buffer that yields no characters sets failbit, so an empty dictionary makes
  // the result false.
  file << block << in.rdbuf();
  return static_cast<bool>(file.flush());
}

}  // namespace bench
