// The menu engine: up to eight items at fixed screen places, a highlight moved with the arrow
// keys, Home and End, and a choice made with Enter or an item's hot key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc/bounded_string.h"
#include "screen/screen_text.h"

namespace screen {

constexpr int MenuCapacity = 8;
constexpr std::size_t MenuTextCapacity = 80;
// The column the items of the program's menus start at.
constexpr int MenuColumn = 20;

struct MenuItem {
  platform::BoundedString<MenuTextCapacity> Text;
  std::uint8_t Column = 0;
  std::uint8_t Row = 0;
  ScreenAttr Attr = 0;
};

struct Menu {
  std::int16_t Count = 0;
  std::uint8_t Choice = 1;
  platform::BoundedString<MenuCapacity> HotKeys;
  bool HotKeySelects = false;
  bool StopAtEnds = false;
  std::array<MenuItem, MenuCapacity> Items{};  // item k is Items[k - 1]
};

struct MenuOptions {
  bool hotKeyNeedsEnter = false;  // a hot key only moves the highlight; Enter chooses
  bool wrapAround = true;         // Up on the first item goes to the last, and Down back
};

void MenuInit(Menu& menu);
void MenuSetOptions(Menu& menu, const MenuOptions& options);
void MenuAddItem(int column, int row, ScreenAttr attr, std::string_view text, Menu& menu);
std::uint8_t MenuRun(Menu& menu);

}  // namespace screen
