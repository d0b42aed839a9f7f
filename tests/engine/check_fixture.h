// A fresh machine and a scratch folder for the check engine's tests: files written by name,
// the document and dictionary opened as a check opens them, the buffer held by the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dictionary_scan.h"
#include "engine/document.h"
#include "engine/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/pc/dos_memory.h"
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
    if (engine::Document.DocumentBuffer && engine::Document.DocumentBuffer != buffer.data())
      platform::GiveBlock(engine::Document.DocumentBuffer, engine::DocumentCapacity);
    engine::ResetCheckData();
    engine::ResetMasterDictionary();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Opens both files and loads the document into the test's buffer.
  engine::LoadResult Load(const std::string& document, const std::string& dictionary = "") {
    buffer.assign(engine::DocumentCapacity, 0);
    engine::Document.DocumentBuffer = buffer.data();
    EXPECT_TRUE(
        engine::OpenTextFile(engine::Document.DocumentFile, Write("document.txt", document)));
    EXPECT_TRUE(engine::OpenTextFile(engine::Check.DictionaryFile, Write("DICT.DAT", dictionary)));
    return engine::LoadDocument();
  }

  std::string Loaded() const {
    return std::string(reinterpret_cast<const char*>(buffer.data()),
                       engine::Document.DocumentLength);
  }

  // The word texts of the table, in its order.
  std::vector<std::string> TableTexts() const {
    std::vector<std::string> texts;
    for (std::uint32_t i = 1; i <= engine::Document.WordCount; ++i)
      texts.push_back(engine::GetWordText(i).Str());
    return texts;
  }

  // The unknown occurrences as the words standing at their positions, in list order.
  std::vector<std::string> UnknownWords() const {
    std::vector<std::string> words;
    std::string text = Loaded();
    for (std::uint32_t k = 0; k < engine::Check.UnknownCount; ++k) {
      std::size_t start = engine::Check.UnknownList[k], end = start;
      while (end < text.size() && engine::IsWordLetter(text[end])) ++end;
      words.push_back(text.substr(start, end - start));
    }
    return words;
  }

  platform::MemoryBackend* backend = nullptr;
  std::vector<std::uint8_t> buffer;
  fs::path dir;
};

}  // namespace check_testing
