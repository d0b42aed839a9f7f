// How a PC text cell looks on a terminal: its attribute byte as curses colours and video
// attributes, and screen rows as plain text for the terminal's normal mode. Pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class ColourDepth { None, Eight, Sixteen };

struct CellLook {
  bool blank = false;                    // shows as a blank whatever the character
  int foreground = -1, background = -1;  // curses colour numbers; -1 without colours
  bool bold = false, blink = false, underline = false, reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The variable of no-color.org: set to any value but the empty one, it asks for no colours.
inline constexpr char NoColourVariable[] = "NO_COLOR";
bool AsksForNoColour(const char* value);

// Colours keep the PC's order mapped onto the curses colours; bright foregrounds are curses
// colours 8..15, or bold with only eight. Without colours, the monochrome adapter's meanings.
CellLook LookOfAttr(std::uint8_t attr, ColourDepth depth);
// The same for a row's cells in order. With colours, a blank's foreground and bold cannot be
// seen, so a blank takes them from the cell before it: only the background then changes,
// and the terminal is sent one colour instead of two.
void LooksOfRow(const std::uint8_t* attrs, int count, ColourDepth depth, CellLook* looks);

// The Unicode character a terminal shows for a code page 437 byte: its glyph, or with
// utf8 false its ASCII stand-in. 0 shows as a blank.
char32_t ShownCharacter(std::uint8_t code, bool utf8);

struct TextStyle {
  bool utf8 = true;
  std::string_view bold, normal;  // the terminal's sequences to start and end bold
};

// Screen rows 1..lastRow as lines of text: glyphs in the locale's encoding, trailing blanks
// trimmed, bold where the intensity bit is set, each line ended by CR LF.
std::string ScreenRowsAsText(int lastRow, const TextStyle& style);

// Bytes for a terminal that must never receive them raw: line ends and tabs are kept, every
// other byte shows as its glyph, so no control sequence can pass. While outside text shows as
// UTF-8, each of its characters shows as it does on the screen.
std::string TerminalSafeText(std::string_view bytes, bool utf8);

}  // namespace platform
