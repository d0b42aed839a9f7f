// The benchmarks' input set, made the same way every time: an English-like document of
// dictionary words with a few misspellings, and a huge dictionary for the scan to read through.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

constexpr std::size_t DocumentBytes = 64000;
constexpr std::size_t LargeDocumentBytes[] = {10'000'000, 100'000'000};
constexpr std::size_t MisspellingEvery = 500;  // words
constexpr std::size_t LineWidth = 72;

// The lines of a dictionary file, line ends removed; empty when it cannot be read.
std::vector<std::string> ReadDictionaryWords(const std::string& path);

// That many bytes of sentences in CR LF lines, drawn from the words by a fixed generator.
std::string MakeDocument(const std::vector<std::string>& words, std::size_t bytes = DocumentBytes);

// fillerLines lines that all sort before any word (an apostrophe and seven letters, ascending),
// then the whole dictionary: every scan of the document reads through the filler first.
bool WriteHugeDictionary(const std::string& dictionary, const std::string& out,
                         std::size_t fillerLines);

}  // namespace bench
