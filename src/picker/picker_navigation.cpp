// The picker's key loop and moves. The arrow keys wrap from one edge to the other; the mouse
// moves stop at the edges.
#include "picker/picker_navigation.h"

#include <limits>

#include "picker/directory_listing.h"
#include "picker/picker_screen.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_directory.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/keys.h"
#include "platform/pc/mouse_driver.h"
#include "screen/mouse_input.h"

namespace picker {
namespace {

int Columns() {
  return Settings.PickerColumns;
}
int Rows() {
  return Settings.PickerRows;
}

// The old cell back to normal, then the new one highlighted, even when they are the same.
void MoveTo(PickerPage& page, int k) {
  DrawEntry(page.CurrentEntry, page);
  page.CurrentEntry = static_cast<std::uint8_t>(k);
  DrawCurrentEntry(k, page);
}

void NudgeTo(PickerPage& page, int k) {
  if (k != page.CurrentEntry) MoveTo(page, k);
}

bool IsEscapeKey(std::uint8_t key) {
  return key == platform::KeyEscape || key == screen::RightClick;
}
bool IsChooseKey(std::uint8_t key) {
  return key == platform::KeyEnter || key == screen::LeftClick;
}

void MoveOnKey(PickerPage& page, std::uint8_t key) {
  switch (key) {
    case platform::MergedKey(platform::ScanUp):
      return MoveUp(page);
    case platform::MergedKey(platform::ScanDown):
      return MoveDown(page);
    case platform::MergedKey(platform::ScanLeft):
      return MoveLeft(page);
    case platform::MergedKey(platform::ScanRight):
      return MoveRight(page);
    case screen::PointerUp:
      return NudgeUp(page);
    case screen::PointerDown:
      return NudgeDown(page);
    case screen::PointerLeft:
      return NudgeLeft(page);
    case screen::PointerRight:
      return NudgeRight(page);
    case platform::MergedKey(platform::ScanPgUp):
      if (page.PageNo > 1) ShowPage(page, static_cast<std::int16_t>(page.PageNo - 1));
      return;
    case platform::MergedKey(platform::ScanPgDn):
      if (page.MorePages && page.PageNo < std::numeric_limits<std::int16_t>::max())
        ShowPage(page, static_cast<std::int16_t>(page.PageNo + 1));
      return;
    default:
      return;
  }
}

PickerStep ActOnKey(PickerText& chosen, PickerPage& page, std::uint8_t key) {
  bool leaves = IsEscapeKey(key) && Settings.PickerEscapeAllowed;
  // On an empty page every key that would choose or leave gives up.
  if (page.EntryCount == 0)
    return (IsChooseKey(key) || leaves) ? PickerStep::Escaped : PickerStep::Continue;
  if (IsChooseKey(key)) return ChooseCurrent(chosen);
  if (leaves) return PickerStep::Escaped;
  MoveOnKey(page, key);
  return PickerStep::Continue;
}

void EnterDirectory(const platform::FileName& name) {
  // One that cannot be entered leaves the picker where it was.
  if (!platform::ChangeDir(name)) {
    platform::ConsoleWrite(platform::Bel);
    return;
  }
  Context.Dir = platform::GetCurrentDir();
  if (Context.Dir.back() != '/') Context.Dir.push_back('/');
  Context.Mask = EveryEntryMask;
  DrawPickerBox();
  ShowPage(Context.Page, 1);
}

}  // namespace

PickerResult SelectFile(std::string& dir, std::string_view mask) {
  Context.Mask = mask;
  Context.Dir = dir;
  bool entered = ChangeToDir(Context.Dir);
  dir = Context.Dir;
  if (!entered || platform::FreeMemory() < PageSlotBytes()) return {};
  PickerPage& page = Context.Page;
  TakePageSlots(page);
  NormaliseLayout();
  DrawPickerBox();
  page.PageNo = 1;
  ShowPage(page, 1);
  PickerResult result = RunPicker(page);
  GivePageSlots(page);
  platform::EndSearch(Context.Search);
  platform::MouseDriverWatch(false);
  dir = Context.Dir;
  return result;
}

PickerResult RunPicker(PickerPage& page) {
  PickerResult result;
  for (;;) {
    Context.LastKey = screen::GetMouseKey();
    PickerStep step = ActOnKey(result.name, page, Context.LastKey);
    if (step == PickerStep::Chosen) result.outcome = PickerOutcome::Chosen;
    if (step == PickerStep::Escaped) result = {PickerOutcome::Escaped, {}};
    if (step != PickerStep::Continue) return result;
  }
}

PickerStep ChooseCurrent(PickerText& out) {
  const PickerEntry& entry = EntryAt(Context.Page, Context.Page.CurrentEntry);
  if (!IsDirectory(entry.EntryAttr)) {
    out = entry.EntryName;
    return PickerStep::Chosen;
  }
  platform::FileName name = entry.EntryName;  // the slot is reused by the new page
  EnterDirectory(name);
  return PickerStep::Continue;
}

void MoveUp(PickerPage& page) {
  int k = page.CurrentEntry, n = page.EntryCount, c = Columns();
  if (k > c) return MoveTo(page, k - c);
  int t = (k == 1) ? Rows() * c : (k - 1) + c * (Rows() - 1);
  while (n < t) t -= c;
  MoveTo(page, t == 0 ? n : t);
}

void MoveDown(PickerPage& page) {
  int k = page.CurrentEntry, n = page.EntryCount, c = Columns();
  if (k + c <= n) return MoveTo(page, k + c);
  if (k % c == 0) return MoveTo(page, 1);
  int t = (k - 1) % c + 2;
  MoveTo(page, t > n ? 1 : t);
}

void MoveLeft(PickerPage& page) {
  int k = page.CurrentEntry;
  MoveTo(page, k == 1 ? page.EntryCount : k - 1);
}

void MoveRight(PickerPage& page) {
  int k = page.CurrentEntry;
  MoveTo(page, k == page.EntryCount ? 1 : k + 1);
}

void NudgeUp(PickerPage& page) {
  int k = page.CurrentEntry;
  if (k > Columns()) NudgeTo(page, k - Columns());
}

void NudgeDown(PickerPage& page) {
  int k = page.CurrentEntry;
  if (k + Columns() <= page.EntryCount) NudgeTo(page, k + Columns());
}

void NudgeLeft(PickerPage& page) {
  int k = page.CurrentEntry;
  if (EntryColumn(k) != 1) NudgeTo(page, k - 1);
}

void NudgeRight(PickerPage& page) {
  int k = page.CurrentEntry;
  if (EntryColumn(k) != Columns() && k < page.EntryCount) NudgeTo(page, k + 1);
}

}  // namespace picker
