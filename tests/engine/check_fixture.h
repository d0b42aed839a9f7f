// A fresh machine and a scratch folder for the check engine's tests: files written by name,
// the document and dictionary opened into the test's check as a check opens them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/word_table.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace check_testing {

namespace fs = std::filesystem;

// CR LF after each word.
inline std::string DictionaryOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class CheckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    static int tests = 0;
    dir = fs::temp_directory_path() /
          ("ww-check-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  void TearDown() override {
    engine::ReleaseDocument(check);
    lexicon::ResetMasterDictionary();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Opens both files, named after the document's, and loads the document into the check.
  engine::LoadResult Load(engine::Check& into, const std::string& document,
                          const std::string& dictionary = "",
                          const std::string& name = "document") {
    EXPECT_TRUE(engine::OpenTextFile(into.DocumentFile, Write(name + ".txt", document)));
    std::string dictionaryName = name == "document" ? "DICT.DAT" : name + ".dat";
    EXPECT_TRUE(engine::OpenTextFile(into.DictionaryFile, Write(dictionaryName, dictionary)));
    return engine::LoadDocument(into);
  }
  engine::LoadResult Load(const std::string& document, const std::string& dictionary = "") {
    return Load(check, document, dictionary);
  }

  static std::string Loaded(const engine::Check& of) { return std::string(engine::LoadedText(of)); }
  std::string Loaded() const { return Loaded(check); }

  // The word texts of the table, in its order.
  static std::vector<std::string> TableTexts(const engine::Check& of) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 1; i <= of.WordTable.size(); ++i)
      texts.push_back(engine::GetWordText(of, i).Str());
    return texts;
  }
  std::vector<std::string> TableTexts() const { return TableTexts(check); }

  // The unknown occurrences as the words standing at their positions, in list order.
  static std::vector<std::string> UnknownWords(const engine::Check& of) {
    return UnknownWordsIn(Loaded(of), of);
  }
  // The same in the bytes given, for a check whose document was given back.
  static std::vector<std::string> UnknownWordsIn(const std::string& text, const engine::Check& of) {
    std::vector<std::string> words;
    for (std::size_t start : of.UnknownList) {
      std::size_t end = start;
      while (end < text.size() && engine::IsByteLetter(text[end])) ++end;
      words.push_back(text.substr(start, end - start));
    }
    return words;
  }
  std::vector<std::string> UnknownWords() const { return UnknownWords(check); }

  platform::MemoryBackend* backend = nullptr;
  engine::Check check;
  fs::path dir;
};

}  // namespace check_testing
