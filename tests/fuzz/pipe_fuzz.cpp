// Fuzzes the dictionary lookup, suggestions and the pipe protocol: any sorted dictionary, with
// any line ends and empty lines, written to a file, answers every lookup exactly as the same
// lines held in memory do, and any line sent to the pipe gets a response without a fault.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "engine/word_rule.h"
#include "engine/word_table.h"
#include "tools/ispell_pipe.h"

namespace {

namespace fs = std::filesystem;

constexpr char Separator = '\0';  // between the dictionary's words and the pipe's lines
constexpr std::uint8_t CrOnly = 1, EmptyLines = 2, Stretch = 4;
constexpr std::size_t StretchCopies = 60;  // copies of each word, for a file of many pages

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The dictionary's lines, sorted and distinct as a valid dictionary is: word letters only.
std::vector<std::string> DictionaryLines(std::string_view text, bool stretch) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(text)) {
    std::string word;
    for (char c : line)
      if (engine::IsWordLetter(engine::ByteWordRule, static_cast<std::uint8_t>(c))) word += c;
    if (word.empty()) continue;
    lines.push_back(engine::ComparedText(word));
    for (std::size_t k = 0; stretch && k < StretchCopies; ++k)
      lines.push_back(
          engine::ComparedText(word + std::string(k % 7 + 1, static_cast<char>('A' + k % 26))));
  }
  std::erase_if(lines, [](const std::string& s) {
    return !std::all_of(s.begin(), s.end(), [](char c) {
      return engine::IsWordLetter(engine::ByteWordRule, static_cast<std::uint8_t>(c));
    });
  });
  std::sort(lines.begin(), lines.end(), engine::TextLess);
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

std::string FileBytes(const std::vector<std::string>& lines, std::uint8_t flags) {
  std::string end = (flags & CrOnly) ? "\r" : "\r\n", bytes;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    bytes += lines[k] + end;
    if ((flags & EmptyLines) && k % 3 == 0) bytes += end;
  }
  return bytes;
}

// Every word of the query lines and each prefix of it, as dictionary texts.
std::vector<std::string> Questions(const std::vector<std::string>& queries,
                                   const std::vector<std::string>& lines) {
  std::vector<std::string> words = lines;
  for (const std::string& query : queries) {
    std::string word;
    for (char c : query + " ") {
      if (engine::IsWordLetter(engine::ByteWordRule, static_cast<std::uint8_t>(c))) {
        word += c;
        continue;
      }
      for (std::size_t n = 1; n <= word.size(); ++n)
        words.push_back(engine::ComparedText(word.substr(0, n)));
      word.clear();
    }
  }
  std::sort(words.begin(), words.end(), engine::TextLess);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

const fs::path& DictionaryFile() {
  static const fs::path file =
      fs::temp_directory_path() / ("ww-pipe-fuzz-" + std::to_string(::getpid()) + ".dat");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t split = rest.find(Separator);
  std::vector<std::string> lines = DictionaryLines(rest.substr(0, split), flags & Stretch);
  std::vector<std::string> queries =
      SplitLines(split == std::string_view::npos ? std::string_view() : rest.substr(split + 1));
  std::ofstream(DictionaryFile(), std::ios::binary | std::ios::trunc) << FileBytes(lines, flags);

  lexicon::SortedDictionary dictionary;
  if (lexicon::OpenSortedDictionary(dictionary, DictionaryFile().string())) std::abort();
  std::vector<std::string> words = Questions(queries, lines);
  std::vector<lexicon::Probe> fromFile, fromList;
  if (lexicon::LookUpSorted(dictionary, words, fromFile)) std::abort();
  lexicon::LookUpSorted(lines, words, fromList);
  for (std::size_t k = 0; k < words.size(); ++k)
    if (fromFile[k].found != fromList[k].found ||
        fromFile[k].sharedPrefix != fromList[k].sharedPrefix) {
      std::fprintf(stderr, "lookup of \"%s\" differs from the lines in memory\n", words[k].c_str());
      std::abort();
    }

  tools::PipeSession session;
  session.dictionaries = {&dictionary};
  for (const std::string& query : queries) tools::Respond(session, query);
  return 0;
}
