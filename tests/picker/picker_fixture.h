// What the picker's tests share: a fresh machine, a selection whose picker settings are at
// start-up, a run's context on them, a temporary directory tree removed afterwards, and the
// current directory put back.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picker/directory_listing.h"
#include "picker/file_selection.h"
#include "picker/picker_screen.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_directory.h"
#include "platform/pc/dos_search.h"
#include "screen/direct_video.h"
#include "screen/mouse_input.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace picker_testing {

class PickerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    picker::SetPickerDefaults(settings);
    savedDir = platform::GetCurrentDir();
    char pattern[] = "/tmp/ww-picker-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = std::filesystem::canonical(pattern).string() + "/";
    // Open to all, so that a test may look at it with an ordinary user's rights.
    namespace fs = std::filesystem;
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    platform::EndSearch(context.Search);
    picker::GivePageSlots(context.Page);
    platform::ChangeDir(savedDir);
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(root);
  }

  // As the program's entry points run: in the frame screen's window, with root current.
  void StartInRootWithinTheFrame() {
    platform::ConsoleSetWindow(1, 3, 80, 23);
    ASSERT_TRUE(platform::ChangeDir(root));
  }

  // The layout the program's two entry points ask for, with the page's slots taken.
  void UseEntryPointLayout() {
    settings.PickerColumns = 5;
    settings.PickerRows = 8;
    picker::NormaliseLayout(settings);
    picker::TakePageSlots(context.Page);
  }

  // Paths are relative to root; a directory's path comes back with its final "/".
  std::string MakeDir(const std::string& relative) {
    std::filesystem::create_directories(root + relative);
    return root + relative + "/";
  }
  void MakeFile(const std::string& relative, const std::string& content = "") {
    std::ofstream(root + relative, std::ios::binary) << content;
  }
  void MakeFiles(const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) MakeFile(prefix + std::to_string(i));
  }
  // Local time of the last change, for FormatEntryInfo's figures.
  void SetChangeTime(const std::string& relative, int year, int month, int day, int hour,
                     int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + relative).c_str(), times, 0), 0);
  }

  void TypeScan(std::uint8_t scanCode, int times = 1) {
    for (int i = 0; i < times; ++i) backend->TypeExtended(scanCode);
  }
  // One read of the mouse: the terminal pointer travels this far with these buttons.
  void Mouse(int columns, int rows, bool left = false, bool right = false) {
    std::vector<platform::MouseReport> batch;
    if (firstReport) batch.push_back(pointer);
    firstReport = false;
    pointer = {pointer.column + columns, pointer.row + rows, left, right};
    batch.push_back(pointer);
    if (left || right) {
      pointer.left = pointer.right = false;
      batch.push_back(pointer);  // let go again before the next read
    }
    backend->QueueMouse(batch);
  }

  // The names the directory search gives, in its order, without ".".
  static std::vector<std::string> ListingOrder(const std::string& dir, const std::string& mask) {
    platform::SearchRecord search;
    std::vector<std::string> names;
    for (int found = platform::FindFirst(search, dir + mask, 0x3F); found == 0;
         found = platform::FindNext(search))
      if (search.Name != ".") names.push_back(search.Name.Str());
    platform::EndSearch(search);
    return names;
  }

  platform::MemoryBackend* backend = nullptr;
  picker::SelectionState selection;
  picker::PickerSettings& settings = selection.Settings;
  picker::PickerContext context{settings};
  std::string root;
  std::string savedDir;
  platform::MouseReport pointer{40, 12, false, false};
  bool firstReport = true;
};

}  // namespace picker_testing
