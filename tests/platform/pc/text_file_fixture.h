// A fresh machine and a scratch folder for the text-file tests, with files written by name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace text_file_testing {

class TextFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    dir = std::filesystem::temp_directory_path() / ("ww-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Make(const std::string& name, const std::string& bytes) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  platform::MemoryBackend* backend = nullptr;
  std::filesystem::path dir;
};

}  // namespace text_file_testing
