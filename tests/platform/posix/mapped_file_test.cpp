// Mapping a whole file: its bytes as they are, the mapping outliving the file's removal, and
// nothing mapped for what is no regular file with bytes.
#include "platform/posix/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MappedFileTest, MapsTheWholeFileAndKeepsItAfterItIsRemoved) {
  fs::path folder = fs::temp_directory_path() / ("ww-mapped-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string bytes = "KEY WORD\n" + std::string(70000, 'x') + "\nLAST\n";
  std::ofstream(folder / "index", std::ios::binary) << bytes;
  platform::MappedFile file;
  ASSERT_TRUE(platform::MapFile(file, (folder / "index").string()));
  fs::remove(folder / "index");
  EXPECT_EQ(file.Bytes(), bytes);
  platform::MappedFile moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(moved.Bytes(), bytes);

  std::ofstream(folder / "empty", std::ios::binary);
  for (std::string name : {"empty", "missing", "."}) {
    platform::MappedFile none;
    EXPECT_FALSE(platform::MapFile(none, (folder / name).string())) << name;
    EXPECT_FALSE(none.IsOpen()) << name;
  }
  fs::remove_all(folder);
}

}  // namespace
