// A checked document set up by hand for the correction tests: the check's bytes filled as the
// load fills them, unknown words chosen by their text, the frame screen's window, a scratch
// folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "correct/correction_loop.h"
#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "correct/save_document.h"
#include "engine/document.h"
#include "engine/word_table.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/screen_memory.h"
#include "screen/direct_video.h"
#include "screen/frame_screen.h"
#include "screen/mouse_input.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace correct_testing {

namespace fs = std::filesystem;

constexpr int FirstContextScreenRow = 4, LastContextScreenRow = 9;

// The characters shown in high intensity in the context rows, in screen order: the word the
// correction screen stands on.
inline std::string BrightContextText() {
  std::string text;
  for (int row = FirstContextScreenRow; row <= LastContextScreenRow; ++row)
    for (int column = 1; column <= platform::ScreenColumns; ++column)
      if (platform::CellAttr(column, row) & platform::IntensityBit)
        text.push_back(static_cast<char>(platform::CellChar(column, row)));
  return text;
}

inline std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWhole(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class CorrectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    screen::DrawFrameScreen();
    engine::ReleaseDocument(check);  // a table test sets up afresh for each case
    check.DocumentBuffer.assign(engine::DocumentCapacity, 0);
    check.UnknownList.clear();
    correct::BeginEditing(edit);
    // Short, as a name typed at "Save as : " holds 80 characters.
    static int folders = 0;
    if (!dir.empty()) fs::remove_all(dir);  // a table test sets up afresh for each case
    dir = fs::temp_directory_path() /
          ("ww-c" + std::to_string(::getpid()) + "-" + std::to_string(++folders));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  void TearDown() override {
    engine::ReleaseDocument(check);
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }

  // Holds the bytes as the load would: up to a Ctrl-Z after the first byte, at most 64000,
  // and one Ctrl-Z for an empty file.
  void Load(const std::string& fileBytes) {
    std::size_t length = 1;
    while (length < fileBytes.size() && length < engine::DocumentCapacity &&
           static_cast<std::uint8_t>(fileBytes[length]) != platform::CtrlZ)
      ++length;
    if (fileBytes.empty()) {
      check.DocumentBuffer[0] = platform::CtrlZ;
    } else {
      std::copy_n(fileBytes.begin(), length, check.DocumentBuffer.begin());
    }
    check.DocumentLength = static_cast<std::uint32_t>(length);
    check.DocumentFileEmpty = fileBytes.empty();
    loaded = engine::LoadedText(check);
  }

  // Loads the bytes and keeps them in an open document file, as the check driver does.
  void LoadFile(const std::string& fileBytes, const std::string& name = "document.txt") {
    documentPath = dir / name;
    WriteWhole(documentPath, fileBytes);
    ASSERT_TRUE(platform::OpenRead(check.DocumentFile, documentPath.string()));
    Load(fileBytes);
  }

  // Loads the bytes with the check engine's own loader.
  void LoadWithEngine(const std::string& fileBytes) {
    documentPath = dir / "document.txt";
    WriteWhole(documentPath, fileBytes);
    ASSERT_TRUE(engine::OpenTextFile(check.DocumentFile, documentPath.string()));
    ASSERT_EQ(engine::LoadDocument(check), engine::LoadResult::Loaded);
    loaded = engine::LoadedText(check);
  }

  // The unknown words are the occurrences of these texts, in document order; each text is
  // found as a whole word.
  void MarkUnknown(const std::vector<std::string>& words) {
    std::vector<engine::Position> positions;
    for (const std::string& word : words) {
      std::size_t from = 0;
      for (;;) {
        std::size_t at = loaded.find(word, from);
        ASSERT_NE(at, std::string::npos) << word;
        from = at + 1;
        bool before = at > 0 && engine::IsByteLetter(loaded[at - 1]);
        std::size_t end = at + word.size();
        bool after = end < loaded.size() && engine::IsByteLetter(loaded[end]);
        bool taken = std::find(positions.begin(), positions.end(), at) != positions.end();
        if (before || after || taken) continue;
        positions.push_back(static_cast<engine::Position>(at));
        break;
      }
    }
    std::sort(positions.begin(), positions.end());
    MarkUnknownAt(positions);
  }

  // With a fresh record for each, as the edit menu starts.
  void MarkUnknownAt(const std::vector<engine::Position>& positions) {
    check.UnknownList = positions;
    correct::BeginEditing(edit);
  }

  correct::CorrectionEntry& Record(std::size_t k) { return edit.corrections[k - 1]; }

  void Type(const std::string& keys) { backend->TypeKeys(keys); }

  platform::MemoryBackend* backend = nullptr;
  engine::Check check;
  correct::EditSession edit{check};
  std::string loaded;
  fs::path dir, documentPath;
};

}  // namespace correct_testing
