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

int InfoRows(const PickerSettings& settings) {
  return settings.PickerShowInfo ? 1 : 0;
}
int BottomRow(const PickerSettings& settings) {
  return settings.PickerTop + settings.PickerRows + 1 + InfoRows(settings);
}
int InfoWidth(const PickerSettings& settings) {
  return CellStep * settings.PickerColumns;
}
int BoxWidth(const PickerContext& context) {
  return context.PickerRight - context.Settings.PickerLeft;
}

screen::ScreenAttr Attr(std::uint8_t fore, std::uint8_t back) {
  return screen::MakeAttr(fore, back);
}

int RoomFrom(const PickerContext& context, int column) {
  return std::max(0, context.PickerRight - column);
}

void WriteInBox(const PickerContext& context, int column, int row, screen::ScreenAttr attr,
                std::string_view text) {
  std::size_t room = static_cast<std::size_t>(RoomFrom(context, column));
  screen::WriteDirect(column, row, attr, text.substr(0, std::min(text.size(), room)));
}

// Names and other outside text, cut at the frame by the columns they show in.
void WriteOutsideInBox(const PickerContext& context, int column, int row, screen::ScreenAttr attr,
                       std::string_view text) {
  std::size_t room = static_cast<std::size_t>(RoomFrom(context, column));
  screen::WriteOutsideAt(column, row, attr, text.substr(0, platform::BytesOfColumns(text, room)));
}

int CellColumn(const PickerSettings& settings, int k) {
  return settings.PickerLeft + 1 + CellStep * (EntryColumn(settings, k) - 1);
}
int CellRow(const PickerSettings& settings, int k) {
  return settings.PickerTop + EntryRow(settings, k) + InfoRows(settings);
}

bool IsLongName(const PickerEntry& entry) {
  return platform::ColumnsOf(entry.EntryName.View()) > CellNameLength;
}

std::uint8_t NameFore(const PickerSettings& settings, const PickerEntry& entry) {
  return IsDirectory(entry.EntryAttr) ? settings.Colours.DirFore : settings.Colours.FileFore;
}

// The monochrome set has the highlight's black on the box's black: that line would not show,
// so it takes the highlight's own colours there.
screen::ScreenAttr InfoAttr(const PickerSettings& settings) {
  const PickerColours& c = settings.Colours;
  return c.HighFore == c.FrameBack ? Attr(c.HighFore, c.HighBack) : Attr(c.HighFore, c.FrameBack);
}

// A blank, the name's first twelve columns over blanks, and in the cell's last place the mark
// that the name goes on. A cell's first place is also its left neighbour's last, which keeps
// that neighbour's mark when its name goes on.
void DrawCell(const PickerContext& context, int k, screen::ScreenAttr attr) {
  const PickerSettings& settings = context.Settings;
  const PickerEntry& entry = EntryAt(context, k);
  int column = CellColumn(settings, k), row = CellRow(settings, k);
  if (EntryColumn(settings, k) > 1 && IsLongName(EntryAt(context, k - 1))) {
    const PickerEntry& left = EntryAt(context, k - 1);
    WriteInBox(context, column, row, Attr(NameFore(settings, left), settings.Colours.FrameBack),
               std::string(1, static_cast<char>(LongNameMark)));
  } else {
    WriteInBox(context, column, row, attr, " ");
  }
  std::string_view name = entry.EntryName.View();
  name = name.substr(0, platform::BytesOfColumns(name, CellNameLength));
  WriteOutsideInBox(context, column + 1, row, attr, name);
  std::size_t used = platform::ColumnsOf(name);
  std::string rest(CellNameLength - used, ' ');
  rest.push_back(IsLongName(entry) ? static_cast<char>(LongNameMark) : ' ');
  WriteInBox(context, column + 1 + static_cast<int>(used), row, attr, rest);
}

void WriteInfoLine(const PickerContext& context, std::string_view text) {
  const PickerSettings& settings = context.Settings;
  WriteOutsideInBox(context, settings.PickerLeft + 1, settings.PickerTop + 1, InfoAttr(settings),
                    CentreText(text, InfoWidth(settings), ' '));
}

std::string TitleText(const PickerContext& context) {
  std::string title = " ";
  const std::string& dir = context.Dir;
  std::size_t columns = platform::ColumnsOf(dir) + platform::ColumnsOf(context.Mask.View());
  if (columns + 1 < static_cast<std::size_t>(BoxWidth(context))) {
    title += "Directory ";
    title += dir;
  }
  title += context.Mask.View();
  title += " ";
  return title;
}

screen::ScreenAttr FrameAttr(const PickerSettings& settings) {
  return Attr(settings.Colours.FrameFore, settings.Colours.FrameBack);
}

void DrawTitle(const PickerContext& context) {
  const PickerSettings& settings = context.Settings;
  int column = settings.PickerLeft + 1, row = settings.PickerTop;
  WriteInBox(
      context, column, row, FrameAttr(settings),
      PadText("", static_cast<int>(ReadingMessage.size()), static_cast<char>(DoubleLineChar)));
  WriteOutsideInBox(context, column, row, FrameAttr(settings), TitleText(context));
}

void DrawFooter(const PickerContext& context) {
  std::string footer(FooterText);
  if (context.Page.EntryCount > 0) footer += SelectHint;
  if (footer.size() >= static_cast<std::size_t>(BoxWidth(context))) return;
  const PickerSettings& settings = context.Settings;
  WriteInBox(context, settings.PickerLeft + 1, BottomRow(settings), FrameAttr(settings), footer);
}

}  // namespace

void SetPickerDefaults(PickerSettings& settings) {
  settings = PickerSettings{};
  bool monochrome = screen::DirectVideo.VideoSegment == screen::MonochromeSegment;
  settings.Colours = monochrome ? MonochromeDisplayColours : ColourDisplayColours;
  screen::MouseInput.MouseThreshold = PickerMouseThreshold;
}

void NormaliseLayout(PickerSettings& settings) {
  int i = InfoRows(settings);
  int columns = settings.PickerColumns, rows = settings.PickerRows;
  int left = settings.PickerLeft, top = settings.PickerTop;
  if (settings.PickerShowInfo && columns < MinColumnsWithInfo) columns = MinColumnsWithInfo;
  if (columns < 1 || columns > MaxPickerColumns) columns = MaxPickerColumns;
  if (rows < 1 || rows + i > LastUsableRow) rows = LastUsableRow - i;
  if (left < 1 || left > 79 - CellStep * columns)
    left = std::max(1, 40 - (CellStep * columns + 2) / 2);
  if (top < 1 || top > 24 - rows - i) top = std::max(1, (LastUsableRow - rows - i) / 2);
  settings.PickerColumns = static_cast<std::uint8_t>(columns);
  settings.PickerRows = static_cast<std::uint8_t>(rows);
  settings.PickerLeft = static_cast<std::uint8_t>(left);
  settings.PickerTop = static_cast<std::uint8_t>(top);
}

void DrawPickerBox(PickerContext& context) {
  const PickerSettings& settings = context.Settings;
  // Six columns would need column 81: that box ends on the screen's last column instead.
  context.PickerRight = std::min(settings.PickerLeft + 2 + CellStep * settings.PickerColumns,
                                 platform::ScreenColumns);
  screen::DrawBox(settings.PickerLeft, settings.PickerTop, context.PickerRight, BottomRow(settings),
                  settings.Colours.FrameFore, settings.Colours.FrameBack, PickerBoxStyle);
}

void DrawEntry(const PickerContext& context, int k) {
  const PickerEntry& entry = EntryAt(context, k);
  DrawCell(context, k, Attr(NameFore(context.Settings, entry), context.Settings.Colours.FrameBack));
}

std::string EntryInfoText(const PickerContext& context, const PickerEntry& entry) {
  std::string text;
  if (IsDirectory(entry.EntryAttr)) {
    text = "Directory ";
    text += entry.EntryName == ".." ? ParentOf(context.Dir) : context.Dir + entry.EntryName.Str();
  } else {
    text = entry.EntryName.Str();
    text += "  ";
    text += FormatEntryInfo(entry);
  }
  return text;
}

void DrawCurrentEntry(const PickerContext& context, int k) {
  if (context.Page.EntryCount == 0) {
    WriteInfoLine(context, NoFilesText);
    return;
  }
  const PickerSettings& settings = context.Settings;
  DrawCell(context, k, Attr(settings.Colours.HighFore, settings.Colours.HighBack));
  if (settings.PickerShowInfo) WriteInfoLine(context, EntryInfoText(context, EntryAt(context, k)));
}

void DrawPage(PickerContext& context) {
  PickerPage& page = context.Page;
  for (int k = 1; k <= page.EntryCount; ++k) DrawEntry(context, k);
  bool startOnSecond =
      page.EntryCount > 1 && context.Dir != "/" && context.Settings.PickerStartOnSecond;
  page.CurrentEntry = startOnSecond ? 2 : 1;
  DrawCurrentEntry(context, page.CurrentEntry);
}

void ShowPage(PickerContext& context, std::int16_t n) {
  const PickerSettings& settings = context.Settings;
  DrawPickerBox(context);
  WriteInBox(context, settings.PickerLeft + 1, settings.PickerTop,
             Attr(settings.Colours.DirFore, settings.Colours.FrameBack), ReadingMessage);
  platform::ConsoleShowScreen();
  LoadPage(context, n);
  DrawTitle(context);
  DrawPage(context);
  DrawFooter(context);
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
