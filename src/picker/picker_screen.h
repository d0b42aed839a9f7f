// The picker's settings and colours, its layout and drawing: the box, the title, the
// information line, the entries, the highlight and the footer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "picker/picker_state.h"
#include "screen/direct_video.h"

namespace picker {

constexpr int CellStep = 13;                // columns from one grid cell to the next
constexpr std::size_t CellNameLength = 12;  // columns of a name shown in its cell
constexpr std::uint8_t LongNameMark = 175;  // », after a name that goes on beyond its cell
constexpr std::uint8_t DoubleLineChar = 205;
constexpr screen::BoxStyle PickerBoxStyle = 1;
constexpr std::string_view ReadingMessage = "Reading Directory...";
constexpr std::string_view NoFilesText = "No File(s)";
constexpr std::string_view FooterText = " Press [ESC] to quit";
constexpr std::string_view SelectHint = ", \x11\xD9 to select ";

// The start-up settings, in the colours of the display.
void SetPickerDefaults(PickerSettings& settings);
// A box that fits the screen: sizes and places out of range replaced.
void NormaliseLayout(PickerSettings& settings);
void DrawPickerBox(PickerContext& context);
void DrawEntry(const PickerContext& context, int k);
void DrawCurrentEntry(const PickerContext& context, int k);
void DrawPage(PickerContext& context);
void ShowPage(PickerContext& context, std::int16_t n);

// Exactly n characters: s left-aligned over fill, cut when longer.
PickerText PadText(std::string_view s, int n, char fill);
// Exactly n columns: s (outside text) centred over fill (an odd spare to the right); a longer s
// loses half its excess at the start and the rest at the end.
std::string CentreText(std::string_view s, int n, char fill);

// The text of the information line for an entry of the run's page.
std::string EntryInfoText(const PickerContext& context, const PickerEntry& entry);

}  // namespace picker
