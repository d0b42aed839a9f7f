// The picker's page and entry records, its settings (the caller's, kept between runs) and the
// context of one run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pc/bounded_string.h"
#include "platform/pc/dos_search.h"

namespace picker {

constexpr int MaxPickerColumns = 6;
constexpr int MaxPickerRows = 23;
constexpr int PageSlotCount = MaxPickerColumns * MaxPickerRows;
constexpr std::size_t PickerTextCapacity = 255;
using PickerText = platform::BoundedString<PickerTextCapacity>;

// One listed directory entry. The name is kept whole, however long, so that choosing an entry
// opens exactly that file or directory.
struct PickerEntry {
  platform::FileName EntryName;
  std::int64_t EntrySize = 0;
  std::uint32_t EntryTime = 0;  // DOS packed date and time
  std::uint8_t EntryAttr = 0;
};

// The one page shown. Slots are indexed by grid column, then grid row, both 0-based here.
struct PickerPage {
  std::uint8_t CurrentEntry = 0;
  std::uint8_t EntryCount = 0;
  std::int16_t PageNo = 0;
  std::array<std::array<PickerEntry*, MaxPickerRows>, MaxPickerColumns> Entries{};
  bool MorePages = false;
};

// Colour numbers 0..15.
struct PickerColours {
  std::uint8_t FrameFore, FrameBack, FileFore, DirFore, HighFore, HighBack;
};
constexpr PickerColours ColourDisplayColours{4, 7, 0, 14, 15, 1};
constexpr PickerColours MonochromeDisplayColours{15, 0, 15, 7, 0, 7};

struct PickerSettings {
  std::uint8_t PickerLeft = 15;
  std::uint8_t PickerTop = 5;
  std::uint8_t PickerColumns = 4;
  std::uint8_t PickerRows = 15;
  bool PickerShowInfo = true;
  bool PickerStartOnSecond = true;
  std::uint8_t PickerSearchAttr = 0x3F;
  PickerColours Colours = ColourDisplayColours;
  bool PickerEscapeAllowed = true;
};

// One run of SelectFile: the settings it runs with, the directory shown (ending with "/"), the
// mask, the page, the box's right frame, the key last read and the directory search behind the
// pages. Its end gives back the search and the page's slots.
struct PickerContext {
  explicit PickerContext(PickerSettings& settings) : Settings(settings) {}
  ~PickerContext();
  PickerContext(const PickerContext&) = delete;
  PickerContext& operator=(const PickerContext&) = delete;

  PickerSettings& Settings;
  std::string Dir;
  PickerText Mask;
  PickerPage Page;
  int PickerRight = 0;
  std::uint8_t LastKey = 0;
  platform::SearchRecord Search;
};

}  // namespace picker
