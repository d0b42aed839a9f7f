// A measurement, not a test (disabled; run with --gtest_also_run_disabled_tests): what moving to
// the next unknown word costs on a 10 MB document, the screen drawn and its near misses found,
// against the master dictionary. Prints the median and the 95th percentile; asserts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "correct_fixture.h"
#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/word_table.h"

namespace {

constexpr std::size_t DocumentBytes = 10 * 1000 * 1000;
constexpr std::size_t MisspellEvery = 40;  // words
constexpr std::size_t MovesMeasured = 2000;

// Dictionary words in lower case, lines of about 70 bytes, every MisspellEvery-th word with two
// letters swapped.
std::string MakeDocument(const std::vector<std::string>& words) {
  std::string text, line;
  for (std::size_t i = 0; text.size() < DocumentBytes; ++i) {
    std::string word = words[(i * 7919) % words.size()];
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c | 0x20; });
    if (i % MisspellEvery == 0 && word.size() > 3) std::swap(word[1], word[2]);
    line += word + " ";
    if (line.size() > 70) text += line + "\r\n", line.clear();
  }
  return text;
}

class MoveMeasure : public correct_testing::CorrectFixture {};

TEST_F(MoveMeasure, DISABLED_NextWordOnATenMegabyteDocument) {
  const std::string dictionary = lexicon::BuildTreeMasterDictionary();
  std::vector<std::string> words;
  std::string bytes = correct_testing::ReadWhole(dictionary);
  lexicon::ForEachLine(bytes, [&](std::string_view line) {
    if (line.size() > 2 && line.find('\'') == std::string_view::npos) words.emplace_back(line);
  });
  ASSERT_FALSE(words.empty());
  engine::UseLimits(check, engine::WholeDocumentLimits);
  LoadWithEngine(MakeDocument(words));
  ASSERT_TRUE(engine::OpenTextFile(check.DictionaryFile, dictionary));
  lexicon::ScanDictionary(check);
  correct::BeginEditing(edit);
  lexicon::SortedDictionary sorted;
  ASSERT_FALSE(lexicon::OpenSortedDictionary(sorted, dictionary));
  lexicon::PersonalList personal;
  lexicon::Lexicon known{{&sorted}, {&personal.sortedTexts}};
  edit.sources.known = &known;
  const correct::RowTable rows = correct::BuildRowTable(check);

  // As a move does: the screen of the next word, then its row of near misses.
  std::vector<double> micros;
  std::size_t count = std::min(MovesMeasured, check.UnknownList.size());
  for (std::size_t word = 1; word <= count; ++word) {
    auto start = std::chrono::steady_clock::now();
    edit.currentWord = word;
    correct::DrawCorrectionScreen(check, rows, check.UnknownList[word - 1]);
    edit.offered = correct::OfferedFor(edit);
    correct::SuggestionRowText(edit.offered);
    auto took = std::chrono::steady_clock::now() - start;
    micros.push_back(std::chrono::duration<double, std::micro>(took).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf(
      "document %zu bytes, %zu unknown occurrences, %zu moves: median %.0f us, "
      "95th percentile %.0f us, max %.0f us\n",
      engine::LoadedText(check).size(), check.UnknownList.size(), micros.size(),
      micros[micros.size() / 2], micros[micros.size() * 95 / 100], micros.back());
  lexicon::CloseSortedDictionary(sorted);
}

}  // namespace
