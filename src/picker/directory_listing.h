// The directory read one page at a time: a page continues the search where the previous one
// ended, and an earlier page is reached by searching again from the start. Also the texts that
// describe an entry and a directory's parent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "picker/picker_state.h"

namespace picker {

constexpr std::size_t NumTextCapacity = 20;  // a 64-bit number with its sign
using NumberText = platform::BoundedString<NumTextCapacity>;

// The 138 slots, each its own block of the program's dynamic memory, column by column.
std::size_t PageSlotBytes();
void TakePageSlots(PickerPage& page);
void GivePageSlots(PickerPage& page);

// 1-based entry number to 1-based grid column and row; numbering runs along a grid row.
int EntryColumn(const PickerSettings& settings, int k);
int EntryRow(const PickerSettings& settings, int k);
// Entry k of the run's page.
PickerEntry& EntryAt(PickerContext& context, int k);
const PickerEntry& EntryAt(const PickerContext& context, int k);

// Ends dir with "/" and makes it the current directory; false, with nothing else changed, when
// it cannot be entered.
bool ChangeToDir(std::string& dir);
// The run's page: the next page of its search, or page n of its directory.
void ReadPage(PickerContext& context);
void LoadPage(PickerContext& context, std::int16_t n);

bool IsDirectory(std::uint8_t attr);
// The parent of a directory that ends with "/": without a final "/", except the root "/".
std::string ParentOf(std::string_view dir);
// Size, date and time: "1234  3-5-87  9:5".
std::string FormatEntryInfo(const PickerEntry& entry);
NumberText NumText(std::int64_t n);

}  // namespace picker
