// The picker's drawing, straight into the screen's cells. Nothing is ever written over the right
// frame: a text that would run past it is cut there.
#include "picker/picker_screen.h"

#include <algorithm>
#include <string>

#include "picker/directory_listing.h"
#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "screen/direct_video.h"
#include "screen/mouse_input.h"

namespace picker {
namespace {

constexpr int PickerMouseThreshold = 3;
constexpr int LastUsableRow = 23;
// The information line needs the width of four cells.
constexpr int MinColumnsWithInfo = 4;

int InfoRows() {
  return Settings.PickerShowInfo ? 1 : 0;
}
int BottomRow() {
  return Settings.PickerTop + Settings.PickerRows + 1 + InfoRows();
}
int InfoWidth() {
  return CellStep * Settings.PickerColumns;
}
int BoxWidth() {
  return Context.PickerRight - Settings.PickerLeft;
}

screen::ScreenAttr Attr(std::uint8_t fore, std::uint8_t back) {
  return screen::MakeAttr(fore, back);
}

int RoomFrom(int column) {
  return std::max(0, Context.PickerRight - column);
}

void WriteInBox(int column, int row, screen::ScreenAttr attr, std::string_view text) {
  std::size_t room = static_cast<std::size_t>(RoomFrom(column));
  screen::WriteDirect(column, row, attr, text.substr(0, std::min(text.size(), room)));
}

// Names and other outside text, cut at the frame by the columns they show in.
void WriteOutsideInBox(int column, int row, screen::ScreenAttr attr, std::string_view text) {
  std::size_t room = static_cast<std::size_t>(RoomFrom(column));
  screen::WriteOutsideAt(column, row, attr, text.substr(0, platform::BytesOfColumns(text, room)));
}

int CellColumn(int k) {
  return Settings.PickerLeft + 1 + CellStep * (EntryColumn(k) - 1);
}
int CellRow(int k) {
  return Settings.PickerTop + EntryRow(k) + InfoRows();
}

bool IsLongName(const PickerEntry& entry) {
  return platform::ColumnsOf(entry.EntryName.View()) > CellNameLength;
}

std::uint8_t NameFore(const PickerEntry& entry) {
  return IsDirectory(entry.EntryAttr) ? Settings.Colours.DirFore : Settings.Colours.FileFore;
}

// The monochrome set has the highlight's black on the box's black: that line would not show,
// so it takes the highlight's own colours there.
screen::ScreenAttr InfoAttr() {
  const PickerColours& c = Settings.Colours;
  return c.HighFore == c.FrameBack ? Attr(c.HighFore, c.HighBack) : Attr(c.HighFore, c.FrameBack);
}

// A blank, the name's first twelve columns over blanks, and in the cell's last place the mark
// that the name goes on. A cell's first place is also its left neighbour's last, which keeps
// that neighbour's mark when its name goes on.
void DrawCell(int k, const PickerPage& page, screen::ScreenAttr attr) {
  const PickerEntry& entry = EntryAt(page, k);
  int column = CellColumn(k), row = CellRow(k);
  if (EntryColumn(k) > 1 && IsLongName(EntryAt(page, k - 1))) {
    const PickerEntry& left = EntryAt(page, k - 1);
    WriteInBox(column, row, Attr(NameFore(left), Settings.Colours.FrameBack),
               std::string(1, static_cast<char>(LongNameMark)));
  } else {
    WriteInBox(column, row, attr, " ");
  }
  std::string_view name = entry.EntryName.View();
  name = name.substr(0, platform::BytesOfColumns(name, CellNameLength));
  WriteOutsideInBox(column + 1, row, attr, name);
  std::size_t used = platform::ColumnsOf(name);
  std::string rest(CellNameLength - used, ' ');
  rest.push_back(IsLongName(entry) ? static_cast<char>(LongNameMark) : ' ');
  WriteInBox(column + 1 + static_cast<int>(used), row, attr, rest);
}

void WriteInfoLine(std::string_view text) {
  WriteOutsideInBox(Settings.PickerLeft + 1, Settings.PickerTop + 1, InfoAttr(),
                    CentreText(text, InfoWidth(), ' '));
}

std::string TitleText() {
  std::string title = " ";
  const std::string& dir = Context.Dir;
  std::size_t columns = platform::ColumnsOf(dir) + platform::ColumnsOf(Context.Mask.View());
  if (columns + 1 < static_cast<std::size_t>(BoxWidth())) {
    title += "Directory ";
    title += dir;
  }
  title += Context.Mask.View();
  title += " ";
  return title;
}

void DrawTitle() {
  int column = Settings.PickerLeft + 1, row = Settings.PickerTop;
  WriteInBox(
      column, row, Attr(Settings.Colours.FrameFore, Settings.Colours.FrameBack),
      PadText("", static_cast<int>(ReadingMessage.size()), static_cast<char>(DoubleLineChar)));
  WriteOutsideInBox(column, row, Attr(Settings.Colours.FrameFore, Settings.Colours.FrameBack),
                    TitleText());
}

void DrawFooter(const PickerPage& page) {
  std::string footer(FooterText);
  if (page.EntryCount > 0) footer += SelectHint;
  if (footer.size() >= static_cast<std::size_t>(BoxWidth())) return;
  WriteInBox(Settings.PickerLeft + 1, BottomRow(),
             Attr(Settings.Colours.FrameFore, Settings.Colours.FrameBack), footer);
}

}  // namespace

void SetPickerDefaults() {
  Settings = PickerSettings{};
  bool monochrome = screen::DirectVideo.VideoSegment == screen::MonochromeSegment;
  Settings.Colours = monochrome ? MonochromeDisplayColours : ColourDisplayColours;
  screen::MouseInput.MouseThreshold = PickerMouseThreshold;
}

void NormaliseLayout() {
  int i = InfoRows();
  int columns = Settings.PickerColumns, rows = Settings.PickerRows;
  int left = Settings.PickerLeft, top = Settings.PickerTop;
  if (Settings.PickerShowInfo && columns < MinColumnsWithInfo) columns = MinColumnsWithInfo;
  if (columns < 1 || columns > MaxPickerColumns) columns = MaxPickerColumns;
  if (rows < 1 || rows + i > LastUsableRow) rows = LastUsableRow - i;
  if (left < 1 || left > 79 - CellStep * columns)
    left = std::max(1, 40 - (CellStep * columns + 2) / 2);
  if (top < 1 || top > 24 - rows - i) top = std::max(1, (LastUsableRow - rows - i) / 2);
  Settings.PickerColumns = static_cast<std::uint8_t>(columns);
  Settings.PickerRows = static_cast<std::uint8_t>(rows);
  Settings.PickerLeft = static_cast<std::uint8_t>(left);
  Settings.PickerTop = static_cast<std::uint8_t>(top);
}

void DrawPickerBox() {
  // Six columns would need column 81: that box ends on the screen's last column instead.
  Context.PickerRight = std::min(Settings.PickerLeft + 2 + CellStep * Settings.PickerColumns,
                                 platform::ScreenColumns);
  screen::DrawBox(Settings.PickerLeft, Settings.PickerTop, Context.PickerRight, BottomRow(),
                  Settings.Colours.FrameFore, Settings.Colours.FrameBack, PickerBoxStyle);
}

void DrawEntry(int k, const PickerPage& page) {
  const PickerEntry& entry = EntryAt(page, k);
  DrawCell(k, page, Attr(NameFore(entry), Settings.Colours.FrameBack));
}

std::string EntryInfoText(const PickerEntry& entry) {
  std::string text;
  if (IsDirectory(entry.EntryAttr)) {
    text = "Directory ";
    text += entry.EntryName == ".." ? ParentOf(Context.Dir) : Context.Dir + entry.EntryName.Str();
  } else {
    text = entry.EntryName.Str();
    text += "  ";
    text += FormatEntryInfo(entry);
  }
  return text;
}

void DrawCurrentEntry(int k, const PickerPage& page) {
  if (page.EntryCount == 0) {
    WriteInfoLine(NoFilesText);
    return;
  }
  DrawCell(k, page, Attr(Settings.Colours.HighFore, Settings.Colours.HighBack));
  if (Settings.PickerShowInfo) WriteInfoLine(EntryInfoText(EntryAt(page, k)));
}

void DrawPage(PickerPage& page) {
  for (int k = 1; k <= page.EntryCount; ++k) DrawEntry(k, page);
  bool startOnSecond = page.EntryCount > 1 && Context.Dir != "/" && Settings.PickerStartOnSecond;
  page.CurrentEntry = startOnSecond ? 2 : 1;
  DrawCurrentEntry(page.CurrentEntry, page);
}

void ShowPage(PickerPage& page, std::int16_t n) {
  DrawPickerBox();
  WriteInBox(Settings.PickerLeft + 1, Settings.PickerTop,
             Attr(Settings.Colours.DirFore, Settings.Colours.FrameBack), ReadingMessage);
  platform::ConsoleShowScreen();
  LoadPage(page, n);
  DrawTitle();
  DrawPage(page);
  DrawFooter(page);
}

PickerText PadText(std::string_view s, int n, char fill) {
  std::string text(static_cast<std::size_t>(std::clamp(n, 0, 255)), fill);
  std::copy_n(s.begin(), std::min(s.size(), text.size()), text.begin());
  return PickerText(text);
}

std::string CentreText(std::string_view s, int n, char fill) {
  std::size_t width = static_cast<std::size_t>(std::clamp(n, 0, 255));
  std::size_t columns = platform::ColumnsOf(s);
  if (columns <= width) {
    std::size_t before = (width - columns) / 2;
    return std::string(before, fill) + std::string(s) + std::string(width - columns - before, fill);
  }
  std::string_view rest = s.substr(platform::BytesOfColumns(s, (columns - width) / 2));
  return std::string(rest.substr(0, platform::BytesOfColumns(rest, width)));
}

}  // namespace picker
