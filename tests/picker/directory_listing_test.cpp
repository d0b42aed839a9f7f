// Pages of the directory search, the slots that hold them, and the texts that describe entries.
#include "picker/directory_listing.h"

#include <limits>
#include <set>
#include <tuple>

#include "picker_fixture.h"
#include "platform/pc/dos_memory.h"

namespace {

using picker_testing::PickerFixture;

// Checks how the picker reads a directory into pages, changes directory and words an entry's
// details. The fixture takes the page's slots, ListFrom points the context at a directory and a
// mask, and LoadPage then fills the slots for the page asked for. The tests read the result back
// through EntryCount, MorePages and EntryAt, whose numbers start at 1. Real files in a temporary
// tree stand behind the pages, so expected orders come from a separate search and not from sorted
// names.
class DirectoryListingTest : public PickerFixture {
 protected:
  // The base set-up comes first because it puts the settings back to their defaults; the 5 by 8
  // grid set after it is what makes a full page 40 entries.
  void SetUp() override {
    PickerFixture::SetUp();
    settings.PickerColumns = 5;
    settings.PickerRows = 8;
    picker::TakePageSlots(page());
  }
  picker::PickerPage& page() { return context.Page; }
  void ListFrom(const std::string& dir, const char* mask = "*.*") {
    context.Dir = dir;
    context.Mask = mask;
    page().PageNo = 1;
  }
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= page().EntryCount; ++k)
      names.push_back(picker::EntryAt(context, k).EntryName.Str());
    return names;
  }
};

TEST_F(DirectoryListingTest, TheSlotsComeFromTheDynamicMemoryBudget) {
  // The slots taken in SetUp are the only block in use, so the count must match exactly, not just
  // be large enough.
  EXPECT_EQ(platform::DynamicMemory.inUse, picker::PageSlotBytes());
  picker::GivePageSlots(page());
  EXPECT_EQ(platform::DynamicMemory.inUse, 0u);
  picker::TakePageSlots(page());
}

TEST_F(DirectoryListingTest, EntriesAreNumberedAlongTheGridRows) {
  struct Case {
    int k, column, row;
  };
  // With 5 columns the column is (k - 1) % 5 + 1 and the row (k - 1) / 5 + 1: entry 23 gives 22 %
  // 5 + 1 = 3 and 22 / 5 + 1 = 5.
  for (Case c : {Case{1, 1, 1}, Case{5, 5, 1}, Case{6, 1, 2}, Case{23, 3, 5}, Case{40, 5, 8}}) {
    EXPECT_EQ(picker::EntryColumn(settings, c.k), c.column) << c.k;
    EXPECT_EQ(picker::EntryRow(settings, c.k), c.row) << c.k;
  }
}

TEST_F(DirectoryListingTest, AFullPageKnowsWhetherTheSearchHoldsMore) {
  // ".." is listed like any entry: with 39 files a subdirectory lists exactly 40.
  struct Case {
    int files;
    bool morePages;
    int secondPage;
  };
  // The two cases sit on either side of a full page: 39 files and ".." fill it with nothing left
  // over, while 40 files leave one entry for page 2. A full page alone must therefore not be taken
  // as a sign that more follows.
  for (Case c : {Case{39, false, 0}, Case{40, true, 1}}) {
    std::string dir = MakeDir("d" + std::to_string(c.files));
    for (int i = 1; i <= c.files; ++i) std::ofstream(dir + "f" + std::to_string(i));
    ListFrom(dir);
    picker::LoadPage(context, 1);
    EXPECT_EQ(page().EntryCount, 40) << c.files;
    EXPECT_EQ(picker::EntryAt(context, 1).EntryName, "..");
    EXPECT_TRUE(picker::IsDirectory(picker::EntryAt(context, 1).EntryAttr));
    EXPECT_EQ(page().MorePages, c.morePages) << c.files;
    if (!c.morePages) continue;
    picker::LoadPage(context, 2);
    EXPECT_EQ(page().PageNo, 2);
    EXPECT_EQ(page().EntryCount, c.secondPage);
    EXPECT_FALSE(page().MorePages);
  }
}

// The 99 files and ".." make 100 entries, which fall into pages of 40, 40 and 20.
TEST_F(DirectoryListingTest, PagesTogetherListEveryEntryOnceInTheSearchOrder) {
  MakeFiles("f", 99);
  ListFrom(root);
  std::vector<std::string> listed;
  for (std::int16_t n = 1;; ++n) {
    picker::LoadPage(context, n);
    for (const std::string& name : PageNames()) listed.push_back(name);
    if (!page().MorePages) break;
  }
  EXPECT_EQ(page().PageNo, 3);
  EXPECT_EQ(page().EntryCount, 20);
  EXPECT_EQ(listed, ListingOrder(root, "*.*"));
  // The set drops repeats, so a size of 100 shows that no name was listed twice across a page
  // boundary.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 100u);
}

TEST_F(DirectoryListingTest, GoingBackSearchesAgainAndFindsTheSamePage) {
  for (int i = 1; i <= 99; ++i) {
    // Every third entry is a directory and each file has its own size, so an entry that came back
    // with another one's attribute or size would show in the comparison.
    if (i % 3 == 0)
      MakeDir("d" + std::to_string(i));
    else
      MakeFile("f" + std::to_string(i), std::string(i, 'x'));
  }
  ListFrom(root);
  auto entries = [&] {
    std::vector<std::tuple<std::string, int, int, std::uint32_t>> all;
    for (int k = 1; k <= page().EntryCount; ++k) {
      const picker::PickerEntry& e = picker::EntryAt(context, k);
      all.emplace_back(e.EntryName.Str(), e.EntryAttr, e.EntrySize, e.EntryTime);
    }
    return all;
  };
  picker::LoadPage(context, 1);
  picker::LoadPage(context, 2);
  auto second = entries();
  // Page 3 overwrites the slots, so the page 2 read next cannot be what was left in them.
  picker::LoadPage(context, 3);
  picker::LoadPage(context, 2);
  EXPECT_EQ(page().PageNo, 2);
  EXPECT_EQ(entries(), second);
  EXPECT_TRUE(page().MorePages);
}

TEST_F(DirectoryListingTest, ADirectoryThatLostEntriesShowsItsLastPageOnTheWayBack) {
  MakeFiles("f", 99);
  ListFrom(root);
  picker::LoadPage(context, 1);
  picker::LoadPage(context, 2);
  picker::LoadPage(context, 3);
  // This leaves 29 files and "..", 30 entries in all. They fit on one page, so the request for
  // page 2 has to end on page 1.
  for (int i = 1; i <= 70; ++i) std::filesystem::remove(root + "f" + std::to_string(i));
  picker::LoadPage(context, 2);
  EXPECT_EQ(page().PageNo, 1);
  EXPECT_EQ(page().EntryCount, 30);
  EXPECT_FALSE(page().MorePages);
  // The slots past the page's entries hold nothing of the pages read before.
  EXPECT_TRUE(picker::EntryAt(context, 31).EntryName.Empty());
}

TEST_F(DirectoryListingTest, NothingToListGivesAnEmptyPage) {
  std::string sub = MakeDir("sub");
  MakeFile("sub/notes.txt");
  // The two directories fail in different ways, one with no name that matches the mask and one
  // that does not exist, yet both must give the same empty page.
  for (const std::string& dir : {sub, root + "missing/"}) {
    ListFrom(dir, "*.DAT");
    picker::LoadPage(context, 1);
    EXPECT_EQ(page().EntryCount, 0) << dir;
    EXPECT_FALSE(page().MorePages) << dir;
  }
}

TEST_F(DirectoryListingTest, ChangeToDirEndsTheTextWithASlashAndEntersIt) {
  std::string docs = MakeDir("docs");
  struct Case {
    std::string dir, expected;
    bool entered;
  };
  const Case cases[] = {
      {root + "docs", docs, true},
      {docs, docs, true},
      {"/", "/", true},
      {"", "/", true},
      {root + "missing", root + "missing/", false},
  };
  for (const Case& c : cases) {
    // Each case starts from root, because the one before may have moved elsewhere; the missing
    // directory is then seen to leave the current directory alone.
    platform::ChangeDir(root);
    std::string dir = c.dir;
    // The text gets its final slash even when the directory cannot be entered, so callers must go
    // by the result and not by the text.
    EXPECT_EQ(picker::ChangeToDir(dir), c.entered) << c.dir;
    EXPECT_EQ(dir, c.expected);
    std::string now = platform::GetCurrentDir();
    // GetCurrentDir gives no final slash except for "/" itself, so one is added before comparing
    // with texts that end in one.
    if (now != "/") now += "/";
    EXPECT_EQ(now, c.entered ? c.expected : root) << c.dir;
  }
}

TEST(EntryTextTest, ParentOfKeepsTheRootsSlashOnly) {
  EXPECT_EQ(picker::ParentOf("/home/docs/letters/"), "/home/docs");
  EXPECT_EQ(picker::ParentOf("/home/"), "/");
  EXPECT_EQ(picker::ParentOf("/"), "/");
}

TEST(EntryTextTest, NumTextIsTheDigitsAndASignOnly) {
  EXPECT_EQ(picker::NumText(0), "0");
  EXPECT_EQ(picker::NumText(-5), "-5");
  EXPECT_EQ(picker::NumText(2147483647), "2147483647");
  EXPECT_EQ(picker::NumText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(picker::NumText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  // The smallest value has no positive counterpart in 64 bits, so code that negates first and then
  // takes the digits would overflow here.
  EXPECT_EQ(picker::NumText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(EntryTextTest, FormatEntryInfoShowsSizeDateAndTimeUnpadded) {
  // Packs a time as DOS does: years since 1980, month and day in the upper 16 bits, then hour,
  // minute and half the seconds. For 3-5-87 the date is 7 << 9 | 3 << 5 | 5 = 3685. The parts are
  // unsigned because years from 2044 on set the top bit.
  auto packed = [](int year, int month, int day, int hour, int minute, int second) {
    std::uint32_t date = (year - 1980) << 9 | month << 5 | day;
    std::uint32_t time = hour << 11 | minute << 5 | second / 2;
    return date << 16 | time;
  };
  struct Case {
    std::int64_t size;
    std::uint32_t time;
    const char* text;
  };
  // The year keeps two digits, so 2000 shows as 00 and 2107, the last year that seven bits can
  // hold, as 07, while minute 5 stays a bare 5. The size 5497558138880 does not fit in 32 bits.
  const Case cases[] = {
      {1234, packed(1987, 3, 5, 9, 5, 40), "1234  3-5-87  9:5"},
      {0, packed(2003, 12, 31, 23, 59, 58), "0  12-31-03  23:59"},
      {2147483647, packed(2000, 1, 1, 0, 0, 0), "2147483647  1-1-00  0:0"},
      {5497558138880, packed(2026, 1, 2, 3, 4, 0), "5497558138880  1-2-26  3:4"},
      {7, packed(2107, 6, 15, 12, 30, 0), "7  6-15-07  12:30"},
  };
  for (const Case& c : cases) {
    picker::PickerEntry entry;
    entry.EntrySize = c.size;
    entry.EntryTime = c.time;
    EXPECT_EQ(picker::FormatEntryInfo(entry), c.text);
  }
}

}  // namespace
