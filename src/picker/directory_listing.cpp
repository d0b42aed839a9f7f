// Pages of the directory search, the slots that hold them, and the entry texts.
#include "picker/directory_listing.h"

#include <new>

#include "platform/pc/dos_directory.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/dos_memory.h"

namespace picker {
namespace {

int PageCapacity(const PickerSettings& settings) {
  return settings.PickerColumns * settings.PickerRows;
}

void ClearSlots(PickerPage& page) {
  for (auto& column : page.Entries)
    for (PickerEntry* slot : column)
      if (slot) *slot = PickerEntry{};
}

// The pages read on the way to another leave their entries behind.
void ClearSlotsAfter(PickerContext& context, int count) {
  for (int k = count + 1; k <= PageCapacity(context.Settings); ++k)
    EntryAt(context, k) = PickerEntry{};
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
std::int16_t ReadUpTo(PickerContext& context, std::int16_t n) {
  PickerPage& page = context.Page;
  platform::SearchRecord& search = context.Search;
  while (n > 1) {
    search.NamesOnly = true;
    for (page.PageNo = 1; page.PageNo < n; ++page.PageNo) {
      ReadPage(context);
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

PickerContext::~PickerContext() {
  platform::EndSearch(Search);
  GivePageSlots(Page);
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

int EntryColumn(const PickerSettings& settings, int k) {
  return (k - 1) % settings.PickerColumns + 1;
}
int EntryRow(const PickerSettings& settings, int k) {
  return (k + settings.PickerColumns - 1) / settings.PickerColumns;
}

PickerEntry& EntryAt(PickerContext& context, int k) {
  const PickerSettings& s = context.Settings;
  return *context.Page.Entries[EntryColumn(s, k) - 1][EntryRow(s, k) - 1];
}
const PickerEntry& EntryAt(const PickerContext& context, int k) {
  const PickerSettings& s = context.Settings;
  return *context.Page.Entries[EntryColumn(s, k) - 1][EntryRow(s, k) - 1];
}

bool ChangeToDir(std::string& dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  if (dir == "/") return platform::ChangeDir(dir);
  return platform::ChangeDir(std::string_view(dir).substr(0, dir.size() - 1));
}

void ReadPage(PickerContext& context) {
  PickerPage& page = context.Page;
  page.EntryCount = 0;
  bool started = false;
  int found = 0;
  for (;;) {
    PickerEntry& entry = EntryAt(context, page.EntryCount + 1);
    if (page.PageNo == 1 && page.EntryCount == 0 && !started) {
      started = true;
      found = platform::FindFirst(context.Search, PatternOf(context),
                                  context.Settings.PickerSearchAttr);
      if (found != 0) {
        page.MorePages = false;
        return;
      }
    }
    CopySearchEntry(context.Search, entry);
    found = platform::FindNext(context.Search);
    // "." would lead back here; ".." is listed like any directory.
    if (entry.EntryName != ".") ++page.EntryCount;
    if (page.EntryCount == PageCapacity(context.Settings) || found == platform::DosNoMoreFiles)
      break;
  }
  page.MorePages = found != platform::DosNoMoreFiles;
}

void LoadPage(PickerContext& context, std::int16_t n) {
  PickerPage& page = context.Page;
  ClearSlots(page);
  if (n < page.PageNo) n = ReadUpTo(context, n);
  page.PageNo = n;
  ReadPage(context);
  ClearSlotsAfter(context, page.EntryCount);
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
