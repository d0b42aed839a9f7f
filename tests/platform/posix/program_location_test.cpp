// The program's own folder and the test of one folder lying within another; the console mode
// chosen by the environment.
#include "platform/posix/program_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/pc/console_mode.h"

namespace {

namespace fs = std::filesystem;

// Checks where the program finds itself, how one folder is judged to lie within another, and which
// console mode the environment selects. The folder test builds a small tree with a symbolic link
// under the temporary directory and removes it afterwards. The mode test changes the environment
// of the whole test process, so it clears the variable when done.
TEST(ProgramLocationTest, TheProgramDirectoryIsTheFolderOfTheRunningFile) {
  fs::path folder = platform::ProgramDirectory();
  EXPECT_TRUE(folder.is_absolute()) << folder;
  // equivalent compares the folders themselves, so a different spelling of the same path passes.
  EXPECT_TRUE(fs::equivalent(folder, fs::canonical("/proc/self/exe").parent_path())) << folder;
}

TEST(ProgramLocationTest, LiesWithinComparesWholeResolvedNames) {
  fs::path top = fs::temp_directory_path() / ("ww-location-" + std::to_string(::getpid()));
  // A run that broke off may have left a folder under the same process number, and creating the
  // link again would then fail.
  fs::remove_all(top);
  fs::create_directories(top / "build" / "tests");
  // The name begins with "build", so a plain comparison of leading characters would wrongly put it
  // inside that folder.
  fs::create_directories(top / "build2");
  fs::create_directory_symlink(top / "build", top / "link");
  struct Case {
    std::string folder, root;
    bool within;
  };
  const std::string t = top.string();
  // A folder lies within itself, and a slash at the end changes nothing. Links are followed on
  // either side. "build/../build2" starts with the root's name but resolves to its neighbour, so
  // it is outside. An empty name on either side gives false.
  const Case cases[] = {
      {t + "/build", t + "/build", true},
      {t + "/build/tests", t + "/build", true},
      {t + "/build/tests", t + "/build/", true},
      {t + "/build2", t + "/build", false},
      {t, t + "/build", false},
      {t + "/link/tests", t + "/build", true},
      {t + "/build/tests", t + "/link", true},
      {t + "/build/../build2", t + "/build", false},
      {"", t + "/build", false},
      {t + "/build", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::LiesWithin(c.folder, c.root), c.within) << c.folder << " in " << c.root;
  fs::remove_all(top);
}

TEST(ConsoleModeTest, OnlyWordwardenConsolePcChoosesThePcConsole) {
  struct Case {
    const char* value;  // nullptr: unset
    platform::ConsoleMode mode;
  };
  // The whole value has to match: "pcx" does not count, and an empty value is treated like an
  // unset one.
  const Case cases[] = {
      {nullptr, platform::ConsoleMode::LinuxText}, {"pc", platform::ConsoleMode::PcConsole},
      {"", platform::ConsoleMode::LinuxText},      {"linux", platform::ConsoleMode::LinuxText},
      {"pcx", platform::ConsoleMode::LinuxText},
  };
  // The variable is set or removed in every round, because the value of the round before would
  // otherwise still apply.
  for (const Case& c : cases) {
    if (c.value)
      ::setenv(platform::ConsoleModeVariable, c.value, 1);
    else
      ::unsetenv(platform::ConsoleModeVariable);
    EXPECT_EQ(platform::ConsoleModeFromEnvironment(), c.mode) << (c.value ? c.value : "unset");
  }
  ::unsetenv(platform::ConsoleModeVariable);
}

}  // namespace
