// The text-file reader's Ctrl-Z and line rules, and the run-time error report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/pc/dos_errors.h"
#include "platform/pc/dos_files.h"
#include "text_file_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes small files into the fixture's scratch folder and reads them back through the text-file
// reader, by byte and by line. The reader must be asked for the end before each line, and the
// Ctrl-Z byte (26) counts as an end even with bytes behind it. Other tests cover which files open
// at all, going back to the start, and whether an open file is still as it was at opening. The
// last two catch the exception that a run-time error ends in and examine the report on standard
// error.
class TextFileTest : public text_file_testing::TextFileFixture {
 protected:
  std::vector<std::string> Lines(const std::string& bytes) {
    platform::TextFile file;
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(platform::OpenRead(file, Make("lines", bytes)));
    std::vector<std::string> lines;
    platform::BoundedString<platform::TextLineCapacity> line;
    while (!platform::AtEnd(file)) {
      platform::ReadLine(file, line);
      // The text is copied out because the same buffer takes the next line.
      lines.push_back(line.Str());
    }
    return lines;
  }
};

TEST_F(TextFileTest, ReadByteGivesCtrlZAtTheEndWithoutConsuming) {
  platform::TextFile file;
  ASSERT_TRUE(platform::OpenRead(file, Make("a", "x\x1Ay")));
  EXPECT_FALSE(platform::AtEnd(file));
  EXPECT_EQ(platform::ReadByte(file), 'x');
  EXPECT_TRUE(platform::AtEnd(file));       // a stored Ctrl-Z ends the text...
  EXPECT_EQ(platform::ReadByte(file), 26);  // ...but reading it consumes it
  EXPECT_EQ(platform::ReadByte(file), 'y');
  // Now the file's bytes are used up. The 26 read from here on is not stored in the file, so it
  // can be had any number of times.
  EXPECT_TRUE(platform::AtEnd(file));
  EXPECT_EQ(platform::ReadByte(file), 26);
  EXPECT_EQ(platform::ReadByte(file), 26);
}

TEST_F(TextFileTest, LinesEndAtCrWithOneLfAndStopAtCtrlZ) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A final line end does not start another, empty line, while two line ends in a row give one
  // each. In the last case the 20 characters beyond the capacity of 80 are dropped; they do not
  // become a line, and B follows.
  const std::vector<Case> cases = {
      {"CAT\r\nDOG\r\n", {"CAT", "DOG"}},
      {"CAT\rDOG", {"CAT", "DOG"}},
      {"CAT\r\n\nDOG", {"CAT", "\nDOG"}},           // only one LF belongs to the line end
      {"CAT\nDOG\n", {"CAT\nDOG\n"}},               // LF alone is an ordinary byte
      {"CAT\r\nDOG\x1AMOUSE\r\n", {"CAT", "DOG"}},  // Ctrl-Z ends the file
      {"\r\n\r\nA", {"", "", "A"}},
      {std::string(100, 'A') + "\r\nB", {std::string(80, 'A'), "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(TextFileTest, LinesAcrossBlockBoundariesReadWhole) {
  std::string bytes;
  std::vector<std::string> expected;
  // More than three buffers of text. A line takes 7 bytes at first and more as its number gains
  // digits, so the block boundaries are not tied to one place in a line.
  for (int i = 0; bytes.size() < 3 * platform::TextBufferSize; ++i) {
    expected.push_back("WORD" + std::to_string(i));
    bytes += expected.back() + "\r\n";
  }
  EXPECT_EQ(Lines(bytes), expected);
}

TEST_F(TextFileTest, OpensOnlyReadableRegularFiles) {
  platform::TextFile file;
  EXPECT_FALSE(platform::OpenRead(file, (dir / "missing").string()));
  EXPECT_FALSE(platform::OpenRead(file, dir.string()));
  std::string fifo = (dir / "fifo").string();
  // Without a real FIFO the next check would pass merely because the name is missing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(platform::OpenRead(file, fifo));  // and does not block waiting for a writer
  EXPECT_FALSE(platform::OpenRead(file, "/dev/null"));
  // The same TextFile opens after four refusals, so a failed open must leave it usable.
  EXPECT_TRUE(platform::OpenRead(file, Make("ok", "x")));
}

TEST_F(TextFileTest, ResetReadsAgainFromTheStart) {
  platform::TextFile file;
  ASSERT_TRUE(platform::OpenRead(file, Make("a", "xy")));
  platform::ReadByte(file);
  // One byte was already taken, so getting x again shows that both the position and the buffered
  // bytes were reset.
  ASSERT_TRUE(platform::ResetRead(file));
  EXPECT_EQ(platform::ReadByte(file), 'x');
}

// A version of the file is what was opened; the name may come to stand for another file.
TEST_F(TextFileTest, AnOpenFileKnowsWhetherItIsStillTheVersionOpened) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& path)> change;
    bool unchanged;
  };
  // Size and modification time tell versions apart. "other" is as long as "words", so only the
  // time can give that change away.
  const std::vector<Case> cases = {
      {"untouched", [](const fs::path&) {}, true},
      {"rewritten in place, the same size",
       [](const fs::path& path) {
         auto openedAt = fs::last_write_time(path);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << "other";
         // Set explicitly, because a rewrite right after opening could otherwise get the same time
         // on a file system with coarse time stamps.
         fs::last_write_time(path, openedAt + std::chrono::seconds(2));
       },
       false},
      {"grown", [](const fs::path& path) { std::ofstream(path, std::ios::app) << "more"; }, false},
      {"emptied", [](const fs::path& path) { fs::resize_file(path, 0); }, false},
      {"touched",
       [](const fs::path& path) {
         // The time goes backwards: any difference counts as a change, not just a later time.
         fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(10));
       },
       false},
      {"replaced by a rename",
       [this](const fs::path& path) { fs::rename(Make("new", "newer text"), path); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TextFile file;
    // Each case writes the file anew, so what the case before did to that name does not matter.
    std::string path = Make("version", "words");
    ASSERT_TRUE(platform::OpenRead(file, path));
    EXPECT_EQ(file.opened.size, 5u);
    c.change(path);
    EXPECT_EQ(platform::UnchangedSinceOpened(file), c.unchanged);
    // A closed file has no version to compare, so the answer is no even where nothing changed.
    platform::Close(file);
    EXPECT_FALSE(platform::UnchangedSinceOpened(file));
  }
}

TEST_F(TextFileTest, ARuntimeErrorEndsWithItsReport) {
  ::testing::internal::CaptureStderr();
  // In the tests the end of the program arrives as an exception carrying the exit code; a call
  // that returned would reach FAIL.
  try {
    platform::RuntimeError(platform::DosFileNotFound,
                           "Create " + (dir / "no-such-dir" / "x").string());
    FAIL() << "the program went on";
  } catch (const platform::ProgramEnded& ended) {
    EXPECT_EQ(ended.code, platform::DosFileNotFound);
  }
  std::string report = ::testing::internal::GetCapturedStderr();
  // rfind from position 0 can only match at the start, which makes it a test for the prefix.
  EXPECT_EQ(report.rfind("Runtime error 2 at ", 0), 0u) << report;
  EXPECT_EQ(report.back(), '\n');
  EXPECT_EQ(report[report.size() - 2], '.');
  // The screen has to be handed back as well, or the terminal would stay in the program's mode
  // after the report.
  EXPECT_TRUE(backend->restored);
}

TEST_F(TextFileTest, TheReportNeverCarriesRawControlBytesOfAName) {
  ::testing::internal::CaptureStderr();
  // The folder name holds an Escape sequence and a bell that a terminal would obey if printed raw.
  // The report must spell them out as the characters \x1b and \x07.
  EXPECT_THROW(platform::RuntimeError(platform::DosPathNotFound,
                                      "Create " + (dir / "no\x1b]0;x\x07" / "y").string()),
               platform::ProgramEnded);
  std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(report.find('\x1b'), std::string::npos);
  EXPECT_NE(report.find("no\\x1b]0;x\\x07"), std::string::npos) << report;
}

}  // namespace
