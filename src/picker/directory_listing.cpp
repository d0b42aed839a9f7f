// Pages of the directory search, the slots that hold them, and the entry texts.
#include "picker/directory_listing.h"

#include <new>

#include "platform/pc/dos_directory.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/dos_memory.h"

namespace picker {
namespace {

int PageCapacity() {
  return Settings.PickerColumns * Settings.PickerRows;
}

void ClearSlots(PickerPage& page) {
  for (auto& column : page.Entries)
    for (PickerEntry* slot : column)
      if (slot) *slot = PickerEntry{};
}

// The pages read on the way to another leave their entries behind.
void ClearSlotsAfter(PickerPage& page, int count) {
  for (int k = count + 1; k <= PageCapacity(); ++k) EntryAt(page, k) = PickerEntry{};
}

void CopySearchEntry(const platform::SearchRecord& search, PickerEntry& entry) {
  entry.EntryName = search.Name;
  entry.EntryAttr = search.Attr;
  entry.EntrySize = search.Size;
  entry.EntryTime = search.Time;
}

std::string PatternOf(const PickerContext& context) {
  std::string pattern = context.Dir;
  pattern += context.Mask.View();
  return pattern;
}

// Reads pages 1..n - 1 again from a new search, so that the search holds page n's first entry.
// Those pages are only counted, by name. Gives n, or the directory's last page when it has
// lost entries since it was read.
std::int16_t ReadUpTo(PickerPage& page, std::int16_t n) {
  platform::SearchRecord& search = Context.Search;
  while (n > 1) {
    search.NamesOnly = true;
    for (page.PageNo = 1; page.PageNo < n; ++page.PageNo) {
      ReadPage(page);
      if (!page.MorePages) break;
    }
    search.NamesOnly = false;
    if (page.PageNo == n) {
      platform::CompleteEntry(search);
      break;
    }
    n = page.PageNo;
  }
  return n;
}

}  // namespace

void ResetPicker() {
  platform::EndSearch(Context.Search);
  GivePageSlots(Context.Page);
  Context = PickerContext{};
  Settings = PickerSettings{};
}

std::size_t PageSlotBytes() {
  return PageSlotCount * sizeof(PickerEntry);
}

void TakePageSlots(PickerPage& page) {
  for (auto& column : page.Entries)
    for (PickerEntry*& slot : column)
      slot = new (platform::TakeBlock(sizeof(PickerEntry))) PickerEntry{};
}

void GivePageSlots(PickerPage& page) {
  for (auto& column : page.Entries)
    for (PickerEntry*& slot : column) {
      platform::GiveBlock(slot, sizeof(PickerEntry));
      slot = nullptr;
    }
}

int EntryColumn(int k) {
  return (k - 1) % Settings.PickerColumns + 1;
}
int EntryRow(int k) {
  return (k + Settings.PickerColumns - 1) / Settings.PickerColumns;
}

PickerEntry& EntryAt(PickerPage& page, int k) {
  return *page.Entries[EntryColumn(k) - 1][EntryRow(k) - 1];
}
const PickerEntry& EntryAt(const PickerPage& page, int k) {
  return *page.Entries[EntryColumn(k) - 1][EntryRow(k) - 1];
}

bool ChangeToDir(std::string& dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  if (dir == "/") return platform::ChangeDir(dir);
  return platform::ChangeDir(std::string_view(dir).substr(0, dir.size() - 1));
}

void ReadPage(PickerPage& page) {
  page.EntryCount = 0;
  bool started = false;
  int found = 0;
  for (;;) {
    PickerEntry& entry = EntryAt(page, page.EntryCount + 1);
    if (page.PageNo == 1 && page.EntryCount == 0 && !started) {
      started = true;
      found = platform::FindFirst(Context.Search, PatternOf(Context), Settings.PickerSearchAttr);
      if (found != 0) {
        page.MorePages = false;
        return;
      }
    }
    CopySearchEntry(Context.Search, entry);
    found = platform::FindNext(Context.Search);
    // "." would lead back here; ".." is listed like any directory.
    if (entry.EntryName != ".") ++page.EntryCount;
    if (page.EntryCount == PageCapacity() || found == platform::DosNoMoreFiles) break;
  }
  page.MorePages = found != platform::DosNoMoreFiles;
}

void LoadPage(PickerPage& page, std::int16_t n) {
  ClearSlots(page);
  if (n < page.PageNo) n = ReadUpTo(page, n);
  page.PageNo = n;
  ReadPage(page);
  ClearSlotsAfter(page, page.EntryCount);
}

bool IsDirectory(std::uint8_t attr) {
  return attr & platform::AttrDirectory;
}

std::string ParentOf(std::string_view dir) {
  std::string s(dir);
  do {
    if (!s.empty()) s.pop_back();
  } while (!s.empty() && s.back() != '/');
  if (!s.empty()) s.pop_back();
  if (s.empty()) s = "/";
  return s;
}

std::string FormatEntryInfo(const PickerEntry& entry) {
  std::uint32_t date = entry.EntryTime >> 16, time = entry.EntryTime & 0xFFFF;
  auto year = static_cast<std::int32_t>((date >> 9) + platform::PackedFirstYear);
  auto field = [](std::uint32_t value) { return NumText(static_cast<std::int32_t>(value)); };
  std::string text(NumText(entry.EntrySize));
  text += "  ";
  text += field((date >> 5) & 0x0F);
  text += "-";
  text += field(date & 0x1F);
  text += "-";
  text += NumText(year).View().substr(2, 2);
  text += "  ";
  text += field(time >> 11);
  text += ":";
  text += field((time >> 5) & 0x3F);
  return text;
}

NumberText NumText(std::int64_t n) {
  return NumberText(std::to_string(n));
}

}  // namespace picker
