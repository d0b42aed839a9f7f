// The menu engine. The highlight is redrawn at the top of each pass, so a hot key that ends the
// run returns before the screen shows the move; the caller's next screen replaces the menu.
#include "screen/menu.h"

#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "screen/key_input.h"

namespace screen {
namespace {

// The second write paints over the first letter to mark the hot key, so it has to come last. An
// empty text writes nothing in either step.
void DrawItemNormal(const MenuItem& item) {
  WriteAt(item.Column, item.Row, item.Attr, item.Text);
  WriteAt(item.Column, item.Row, AccentAttr, item.Text.View().substr(0, 1));
}

void DrawItemHighlighted(const MenuItem& item) {
  WriteAt(item.Column, item.Row, HighlightAttr, item.Text);
}

// Only a to z change; bytes above 127 pass through as they are.
char UpperCase(std::uint8_t key) {
  return static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
}

// The item a hot key names, or 0.
int HotKeyItem(const Menu& menu, std::uint8_t key) {
  // Keys were appended in item order, so position 0 means item 1. The typed key is upper-cased but
  // the stored one is not, so a letter must be a capital in the item's text to be found. Of two
  // equal hot keys the first wins.
  std::size_t at = menu.HotKeys.View().find(UpperCase(key));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

void MenuInit(Menu& menu) {
  menu.Count = 0;
  menu.Choice = 1;
  menu.HotKeys.Clear();
}

void MenuSetOptions(Menu& menu, const MenuOptions& options) {
  // This empties the menu, so options must be set before items are added.
  MenuInit(menu);
  menu.HotKeySelects = !options.hotKeyNeedsEnter;
  menu.StopAtEnds = !options.wrapAround;
}

void MenuAddItem(int column, int row, ScreenAttr attr, std::string_view text, Menu& menu) {
  ++menu.Count;
  // The caller must keep to MenuCapacity items.
  MenuItem& item = menu.Items[menu.Count - 1];
  item.Text = text;
  item.Column = static_cast<std::uint8_t>(column);
  item.Row = static_cast<std::uint8_t>(row);
  item.Attr = attr;
  if (!item.Text.Empty()) menu.HotKeys.Append(item.Text[0]);
}

std::uint8_t MenuRun(Menu& menu) {
  platform::ConsoleClear();
  // With four items and wrapping, Down on item 4 gives 5 and becomes 1, and Up on item 1 gives 0
  // and becomes 4. With StopAtEnds they become 4 and 1 again.
  const int belowFirst = menu.StopAtEnds ? 1 : menu.Count;
  const int pastLast = menu.StopAtEnds ? menu.Count : 1;
  for (int k = 0; k < menu.Count; ++k)
    WriteAt(menu.Items[k].Column, menu.Items[k].Row, menu.Items[k].Attr, menu.Items[k].Text);
  for (int k = 0; k < menu.Count; ++k) {
    const MenuItem& item = menu.Items[k];
    WriteAt(item.Column, item.Row, AccentAttr, item.Text.View().substr(0, 1));
  }
  // Choice is kept between runs, so a menu reopens on the item last chosen. The menu needs at
  // least one item here.
  DrawItemHighlighted(menu.Items[menu.Choice - 1]);

  bool done = false;
  int shown = menu.Choice;
  int choice = menu.Choice;
  for (;;) {
    platform::ConsoleGoto(1, 1);
    if (shown != choice) DrawItemNormal(menu.Items[shown - 1]);
    DrawItemHighlighted(menu.Items[choice - 1]);
    shown = choice;

    std::uint8_t key;
    int hit = 0;
    // Enter is a control code and so arrives as a special key. Testing scan codes only in this
    // branch keeps a letter with the same number from moving the highlight.
    if (GetKey(key)) {
      if (key == platform::ScanUp) --choice;
      if (key == platform::ScanDown) ++choice;
      if (key == platform::ScanHome) choice = 1;
      if (key == platform::ScanEnd) choice = menu.Count;
      if (key == platform::KeyEnter) done = true;
    } else {
      hit = HotKeyItem(menu, key);
    }
    if (hit != 0) choice = hit;
    if (choice > menu.Count) choice = pastLast;
    if (choice < 1) choice = belowFirst;
    menu.Choice = static_cast<std::uint8_t>(choice);
    if (done || (hit != 0 && menu.HotKeySelects)) break;
  }
  return menu.Choice;
}

}  // namespace screen
