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

int Columns(const PickerContext& context) {
  return context.Settings.PickerColumns;
}
int Rows(const PickerContext& context) {
  return context.Settings.PickerRows;
}

// The old cell back to normal, then the new one highlighted, even when they are the same.
void MoveTo(PickerContext& context, int k) {
  DrawEntry(context, context.Page.CurrentEntry);
  context.Page.CurrentEntry = static_cast<std::uint8_t>(k);
  DrawCurrentEntry(context, k);
}

void NudgeTo(PickerContext& context, int k) {
  if (k != context.Page.CurrentEntry) MoveTo(context, k);
}

bool IsEscapeKey(std::uint8_t key) {
  return key == platform::KeyEscape || key == screen::RightClick;
}
bool IsChooseKey(std::uint8_t key) {
  return key == platform::KeyEnter || key == screen::LeftClick;
}

void MoveOnKey(PickerContext& context, std::uint8_t key) {
  PickerPage& page = context.Page;
  switch (key) {
    case platform::MergedKey(platform::ScanUp):
      return MoveUp(context);
    case platform::MergedKey(platform::ScanDown):
      return MoveDown(context);
    case platform::MergedKey(platform::ScanLeft):
      return MoveLeft(context);
    case platform::MergedKey(platform::ScanRight):
      return MoveRight(context);
    case screen::PointerUp:
      return NudgeUp(context);
    case screen::PointerDown:
      return NudgeDown(context);
    case screen::PointerLeft:
      return NudgeLeft(context);
    case screen::PointerRight:
      return NudgeRight(context);
    case platform::MergedKey(platform::ScanPgUp):
      if (page.PageNo > 1) ShowPage(context, static_cast<std::int16_t>(page.PageNo - 1));
      return;
    case platform::MergedKey(platform::ScanPgDn):
      if (page.MorePages && page.PageNo < std::numeric_limits<std::int16_t>::max())
        ShowPage(context, static_cast<std::int16_t>(page.PageNo + 1));
      return;
    default:
      return;
  }
}

PickerStep ActOnKey(PickerContext& context, PickerText& chosen, std::uint8_t key) {
  bool leaves = IsEscapeKey(key) && context.Settings.PickerEscapeAllowed;
  // On an empty page every key that would choose or leave gives up.
  if (context.Page.EntryCount == 0)
    return (IsChooseKey(key) || leaves) ? PickerStep::Escaped : PickerStep::Continue;
  if (IsChooseKey(key)) return ChooseCurrent(context, chosen);
  if (leaves) return PickerStep::Escaped;
  MoveOnKey(context, key);
  return PickerStep::Continue;
}

void EnterDirectory(PickerContext& context, const platform::FileName& name) {
  // One that cannot be entered leaves the picker where it was.
  if (!platform::ChangeDir(name)) {
    platform::ConsoleWrite(platform::Bel);
    return;
  }
  context.Dir = platform::GetCurrentDir();
  if (context.Dir.back() != '/') context.Dir.push_back('/');
  context.Mask = EveryEntryMask;
  DrawPickerBox(context);
  ShowPage(context, 1);
}

}  // namespace

PickerResult SelectFile(PickerSettings& settings, std::string& dir, std::string_view mask) {
  PickerContext context(settings);
  return SelectFile(context, dir, mask);
}

PickerResult SelectFile(PickerContext& context, std::string& dir, std::string_view mask) {
  context.Mask = mask;
  context.Dir = dir;
  bool entered = ChangeToDir(context.Dir);
  dir = context.Dir;
  if (!entered || platform::FreeMemory() < PageSlotBytes()) return {};
  PickerPage& page = context.Page;
  TakePageSlots(page);
  NormaliseLayout(context.Settings);
  DrawPickerBox(context);
  page.PageNo = 1;
  ShowPage(context, 1);
  PickerResult result = RunPicker(context);
  GivePageSlots(page);
  platform::EndSearch(context.Search);
  platform::MouseDriverWatch(false);
  dir = context.Dir;
  return result;
}

PickerResult RunPicker(PickerContext& context) {
  PickerResult result;
  for (;;) {
    context.LastKey = screen::GetMouseKey();
    PickerStep step = ActOnKey(context, result.name, context.LastKey);
    if (step == PickerStep::Chosen) result.outcome = PickerOutcome::Chosen;
    if (step == PickerStep::Escaped) result = {PickerOutcome::Escaped, {}};
    if (step != PickerStep::Continue) return result;
  }
}

PickerStep ChooseCurrent(PickerContext& context, PickerText& out) {
  const PickerEntry& entry = EntryAt(context, context.Page.CurrentEntry);
  if (!IsDirectory(entry.EntryAttr)) {
    out = entry.EntryName;
    return PickerStep::Chosen;
  }
  platform::FileName name = entry.EntryName;  // the slot is reused by the new page
  EnterDirectory(context, name);
  return PickerStep::Continue;
}

void MoveUp(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry, n = page.EntryCount, c = Columns(context);
  if (k > c) return MoveTo(context, k - c);
  int t = (k == 1) ? Rows(context) * c : (k - 1) + c * (Rows(context) - 1);
  while (n < t) t -= c;
  MoveTo(context, t == 0 ? n : t);
}

void MoveDown(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry, n = page.EntryCount, c = Columns(context);
  if (k + c <= n) return MoveTo(context, k + c);
  if (k % c == 0) return MoveTo(context, 1);
  int t = (k - 1) % c + 2;
  MoveTo(context, t > n ? 1 : t);
}

void MoveLeft(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  MoveTo(context, k == 1 ? page.EntryCount : k - 1);
}

void MoveRight(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  MoveTo(context, k == page.EntryCount ? 1 : k + 1);
}

void NudgeUp(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  if (k > Columns(context)) NudgeTo(context, k - Columns(context));
}

void NudgeDown(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  if (k + Columns(context) <= page.EntryCount) NudgeTo(context, k + Columns(context));
}

void NudgeLeft(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  if (EntryColumn(context.Settings, k) != 1) NudgeTo(context, k - 1);
}

void NudgeRight(PickerContext& context) {
  const PickerPage& page = context.Page;
  int k = page.CurrentEntry;
  if (EntryColumn(context.Settings, k) != Columns(context) && k < page.EntryCount)
    NudgeTo(context, k + 1);
}

}  // namespace picker
