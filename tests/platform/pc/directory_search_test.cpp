// The directory search on POSIX: wildcards, order, attribute bytes, sizes and packed times.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "picker/picker_fixture.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/dos_search.h"
#include "support/console_modes.h"
#include "support/ordinary_user.h"

namespace {

using picker_testing::PickerFixture;

// Checks the search against real files in a temporary directory: names go in through the fixture,
// and FindFirst and FindNext hand back names, attribute bytes and sizes. The Search helper walks a
// whole pattern and turns the shared search record into a list of these results, which most tests
// compare by name or by count. The mask and time tests need no files and call the platform
// functions directly. The order of entries depends on the console in use, so the test of order
// chooses it first.
struct Found {
  std::uint8_t attr;
  std::int64_t size;
};

class DirectorySearchTest : public PickerFixture {
 protected:
  // Every entry the search gives for the pattern, in its order, "." included.
  std::vector<std::pair<std::string, Found>> Search(const std::string& pattern,
                                                    std::uint8_t attrMask = 0x3F) {
    // The record is filled anew by each successful call, so name, attribute and size are copied
    // out before FindNext. EndSearch runs even when the first find fails, and a failed search
    // gives an empty list.
    std::vector<std::pair<std::string, Found>> found;
    platform::SearchRecord search;
    for (int result = platform::FindFirst(search, pattern, attrMask); result == 0;
         result = platform::FindNext(search))
      found.push_back({search.Name.Str(), {search.Attr, search.Size}});
    platform::EndSearch(search);
    return found;
  }
  static std::vector<std::string> Names(const std::vector<std::pair<std::string, Found>>& found) {
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.first);
    return names;
  }
};

TEST(MaskTest, WildcardsFollowThePcSearchWithoutRegardToCase) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  // The extension is what follows the last dot, so my.words.Dat fits *.DAT. *.* also takes names
  // without a dot, while a mask that ends in a dot takes those alone.
  const Case cases[] = {
      {"*.*", "README", true},
      {"*.*", "letter.txt", true},
      {"*.*", "..", true},
      {"*.*", ".profile", true},
      {"*.DAT", "DICT.DAT", true},
      {"*.DAT", "dict.dat", true},
      {"*.DAT", "my.words.Dat", true},
      {"*.DAT", "DICT", false},
      {"*.DAT", "dict.data", false},
      {"*.DAT", "..", false},
      {"?.TXT", "a.txt", true},
      {"?.TXT", "ab.txt", false},
      {"LET*.TXT", "letter.TXT", true},
      {"LET*.TXT", "alet.txt", false},
      {"*.", "README", true},
      {"*.", "a.b", false},
      {"*", "a.b", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::MaskMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

TEST_F(DirectorySearchTest, ASubdirectoryGivesDotAndDotDotFirstAndTheRootGivesNeither) {
  MakeFiles("f", 5);
  MakeDir("d");
  std::vector<std::string> names = Names(Search(root + "*.*"));
  // Five files, one directory, "." and ".." make eight.
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names[0], ".");
  EXPECT_EQ(names[1], "..");
  std::vector<std::string> rootNames = Names(Search("/*.*"));
  ASSERT_FALSE(rootNames.empty());
  for (const std::string& name : rootNames) {
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
  }
}

// Linux text hands the entries out by name, as unsigned bytes, folders among files; the PC
// console as the system gives them. Either way "." and ".." come first and masks apply.
TEST_F(DirectorySearchTest, LinuxTextGivesTheEntriesInTheOrderOfTheirNames) {
  const std::vector<std::string> files = {
      "b.txt", "A.TXT", "a", "a.txt", "Zeta", "_x", "10", "9.dat", "\xC3\xA9t\xC3\xA9"};
  for (const std::string& name : files) MakeFile(name);
  MakeDir("docs");
  MakeDir("Docs");
  MakeFiles("f", 200);  // enough for the system's own order to differ from the names'
  std::vector<std::string> byName = files;
  byName.insert(byName.end(), {"docs", "Docs"});
  for (int i = 1; i <= 200; ++i) byName.push_back("f" + std::to_string(i));
  // Strings compare as unsigned bytes, so capitals come before small letters, é after both, and
  // f10 before f2. "." and ".." are put in front after the sort, since the search gives them first
  // whatever the other names are.
  std::sort(byName.begin(), byName.end());
  byName.insert(byName.begin(), {".", ".."});

  testing_support::UseConsole(testing_support::Shown::LinuxText);
  EXPECT_EQ(Names(Search(root + "*.*")), byName);
  EXPECT_EQ(Names(Search(root + "*.TXT")), (std::vector<std::string>{"A.TXT", "a.txt", "b.txt"}));
  // An attribute mask of 0 leaves out the directories, "." and ".." among them, so the first plain
  // file by name leads.
  EXPECT_EQ(Names(Search(root + "*.*", 0x00)).front(), "10");

  testing_support::UseConsole(testing_support::Shown::PcConsole);
  std::vector<std::string> system = {".", ".."};
  DIR* dir = ::opendir(root.c_str());
  ASSERT_NE(dir, nullptr);
  // The expected order is read straight from the system, with "." and ".." skipped because they
  // already stand at the front of the list.
  while (const dirent* d = ::readdir(dir))
    if (std::string(d->d_name) != "." && std::string(d->d_name) != "..")
      system.push_back(d->d_name);
  ::closedir(dir);
  EXPECT_EQ(Names(Search(root + "*.*")), system);
  // If the system happened to give the names sorted, the two consoles could not be told apart and
  // the check before this would prove little.
  EXPECT_NE(system, byName);
}

TEST_F(DirectorySearchTest, TheAttributeByteAndSizeComeFromTheFilesStatus) {
  MakeFile("letter.txt", "hello");
  MakeFile(".hidden", "xy");
  MakeDir("docs");
  MakeDir(".config");
  ASSERT_EQ(::symlink("docs", (root + "to-docs").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (root + "dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo((root + "pipe").c_str(), 0600), 0);
  // A sparse file past the 32-bit range.
  int fd = ::open((root + "huge").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // The length is set without writing data. 5 << 30 is 5368709120, more than 32 bits can count, so
  // a size cut to 32 bits would come out wrong.
  ASSERT_EQ(::ftruncate(fd, 5LL << 30), 0);
  ::close(fd);

  struct Case {
    const char* name;
    std::uint8_t attr;
    std::int64_t size;
  };
  // The bits add up: 0x20 for a regular file, 0x10 for a directory, 0x02 for a name with a leading
  // dot, so .hidden has 0x22 and .config 0x12, while "." and ".." do not count as hidden. A link
  // is followed to its target, so to-docs is a directory. A dangling link has no target and
  // reports its own size, the 7 characters of "nowhere".
  const Case cases[] = {
      {".", 0x10, 0},    {"..", 0x10, 0},           {"letter.txt", 0x20, 5}, {".hidden", 0x22, 2},
      {"docs", 0x10, 0}, {".config", 0x12, 0},      {"to-docs", 0x10, 0},    {"dangling", 0x00, 7},
      {"pipe", 0x00, 0}, {"huge", 0x20, 5LL << 30},
  };
  auto found = Search(root + "*.*");
  // The counts have to agree as well, as the loop below would not notice an entry that is in no
  // case.
  ASSERT_EQ(found.size(), std::size(cases));
  for (const Case& c : cases) {
    auto it = std::find_if(found.begin(), found.end(), [&](auto& e) { return e.first == c.name; });
    ASSERT_NE(it, found.end()) << c.name;
    EXPECT_EQ(it->second.attr, c.attr) << c.name;
    EXPECT_EQ(it->second.size, c.size) << c.name;
  }
}

TEST_F(DirectorySearchTest, AFileTheUserCannotWriteIsReadOnly) {
  MakeFile("locked.txt", "x");
  std::filesystem::permissions(root + "locked.txt", std::filesystem::perms::owner_read);
  // The file and its permissions are set before the change of user. The superuser may write the
  // file whatever its mode says, so the test is skipped where that user cannot be given up.
  testing_support::OrdinaryUser user;
  if (!user.Restricted()) GTEST_SKIP() << "the superuser can write every file";
  auto found = Search(root + "locked.txt");
  ASSERT_EQ(found.size(), 1u);
  // 0x20 for a regular file and 0x01 for read-only.
  EXPECT_EQ(found[0].second.attr, 0x21);
}

TEST_F(DirectorySearchTest, TheAttributeMaskLeavesOutDirectoriesAndHiddenEntriesNotAskedFor) {
  MakeFile("plain.txt");
  MakeFile(".hidden");
  MakeDir("docs");
  EXPECT_EQ(Names(Search(root + "*.*", 0x00)), std::vector<std::string>{"plain.txt"});
  // Asking for directories adds them to the plain files and does not replace these; .hidden stays
  // out, as its bit is not in the mask.
  EXPECT_EQ(Search(root + "*.*", platform::AttrDirectory).size(), 4u);  // ".", "..", docs, plain
}

TEST_F(DirectorySearchTest, AFailedFindLeavesTheEntryAsItWas) {
  MakeFile("only.dat", "abc");
  platform::SearchRecord search;
  ASSERT_EQ(platform::FindFirst(search, root + "*.DAT", 0x3F), 0);
  EXPECT_EQ(search.Name, "only.dat");
  // Once the entries are used up, each further call gives the same code, and name and size still
  // describe the last entry found.
  EXPECT_EQ(platform::FindNext(search), platform::DosNoMoreFiles);
  EXPECT_EQ(platform::FindNext(search), platform::DosNoMoreFiles);
  EXPECT_EQ(search.Name, "only.dat");
  EXPECT_EQ(search.Size, 3);
  platform::EndSearch(search);

  EXPECT_EQ(platform::FindFirst(search, root + "*.TXT", 0x3F), platform::DosNoMoreFiles);
  // A missing directory has to fail too, but the test leaves open with which code.
  EXPECT_NE(platform::FindFirst(search, root + "missing/*.*", 0x3F), 0);
  platform::EndSearch(search);
}

TEST(PackedTimeTest, LocalTimeIsPackedAndKeptWithinTheYearsItCanHold) {
  std::tm local{};
  local.tm_year = 87;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 11;
  // With -1 mktime works out for itself whether summer time applies, so the packed hour is 9 in
  // whatever time zone the test runs.
  local.tm_isdst = -1;
  struct Case {
    long long seconds;
    std::uint32_t packed;
  };
  // The high half holds year since 1980, month and day, the low half hour, minute and seconds
  // halved: 1987 gives 7, and 11 seconds give 5. A time before 1980 becomes the first moment of
  // that year, and one past 2107 (1980 + 127) the last that fits, 23:59:58 on 31 December.
  const Case cases[] = {
      {static_cast<long long>(std::mktime(&local)),
       (7u << 9 | 3u << 5 | 5u) << 16 | (9u << 11 | 5u << 5 | 5u)},
      {0, (0u << 9 | 1u << 5 | 1u) << 16},  // 1970
      {8'000'000'000LL, (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::PackedLocalTime(c.seconds), c.packed) << c.seconds;
}

}  // namespace
