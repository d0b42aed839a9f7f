// Cell attributes as terminal colours and video attributes; screen rows and untrusted bytes as
// text that is safe to show.
#include "platform/terminal/terminal_look.h"

#include "platform/pc/codepage437.h"
#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"

namespace platform {
namespace {

// PC colour order: black, blue, green, cyan, red, magenta, brown, light grey. The curses order
// is black, red, green, yellow, blue, magenta, cyan, white.
constexpr int CursesColourOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int BrightOffset = 8;
constexpr std::uint8_t ForegroundBits = 0x0F, ColourBits = 0x07, BlinkBit = 0x80;
constexpr std::uint8_t MonochromeColourBits = 0x77, MonochromeReverse = 0x70;
constexpr std::uint8_t MonochromeUnderline = 0x01;

CellLook MonochromeLook(std::uint8_t attr) {
  CellLook look;
  std::uint8_t colours = attr & MonochromeColourBits;
  look.blank = colours == 0;
  if (look.blank) return look;
  look.reverse = colours == MonochromeReverse;
  look.underline = (attr & ColourBits) == MonochromeUnderline;
  look.bold = (attr & IntensityBit) != 0;
  look.blink = (attr & BlinkBit) != 0;
  return look;
}

// A blank shows only its background; light grey (or black on grey) is a pair normal text uses
// too, so blanks take no colour pair of their own.
int BlankForeground(int background) {
  return background == CursesColourOfPc[7] ? CursesColourOfPc[0] : CursesColourOfPc[7];
}

}  // namespace

bool AsksForNoColour(const char* value) {
  return value != nullptr && value[0] != '\0';
}

CellLook LookOfAttr(std::uint8_t attr, ColourDepth depth) {
  if (depth == ColourDepth::None) return MonochromeLook(attr);
  CellLook look;
  int foreground = attr & ForegroundBits;
  int background = (attr >> 4) & ColourBits;
  look.background = CursesColourOfPc[background];
  if (foreground == background) {
    look.blank = true;
    look.foreground = BlankForeground(look.background);
    return look;
  }
  look.foreground = CursesColourOfPc[foreground & ColourBits];
  if (foreground & IntensityBit) {
    if (depth == ColourDepth::Sixteen)
      look.foreground += BrightOffset;
    else
      look.bold = true;
  }
  look.blink = (attr & BlinkBit) != 0;
  return look;
}

void LooksOfRow(const std::uint8_t* attrs, int count, ColourDepth depth, CellLook* looks) {
  for (int i = 0; i < count; ++i) {
    looks[i] = LookOfAttr(attrs[i], depth);
    if (depth == ColourDepth::None || !looks[i].blank || i == 0) continue;
    looks[i].foreground = looks[i - 1].foreground;
    looks[i].bold = looks[i - 1].bold;
  }
}

char32_t ShownCharacter(std::uint8_t code, bool utf8) {
  if (code == 0) return U' ';
  if (utf8) return Cp437Glyph(code);
  return static_cast<unsigned char>(Cp437AsciiStandIn(code));
}

namespace {

bool ShowsBlank(std::uint8_t code) {
  constexpr std::uint8_t NoBreakSpace = 255;
  return code == 0 || code == BlankChar || code == NoBreakSpace;
}

int LastShownColumn(int row) {
  int last = ScreenColumns;
  while (last >= 1 && ShowsBlank(CellChar(last, row))) --last;
  return last;
}

}  // namespace

std::string ScreenRowsAsText(int lastRow, const TextStyle& style) {
  std::string text;
  for (int row = 1; row <= lastRow && row <= ScreenRows; ++row) {
    bool bold = false;
    for (int column = 1, last = LastShownColumn(row); column <= last; ++column) {
      bool intense = (CellAttr(column, row) & IntensityBit) != 0;
      if (intense != bold) text += intense ? style.bold : style.normal;
      bold = intense;
      char32_t character = CellCharacter(column, row);
      if (character == 0 || !style.utf8)
        character = ShownCharacter(CellChar(column, row), style.utf8);
      AppendUtf8(character, text);
    }
    if (bold) text += style.normal;
    text += "\r\n";
  }
  return text;
}

std::string TerminalSafeText(std::string_view bytes, bool utf8) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = CellBytes(bytes.substr(at));
    auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (length > 1 && utf8)
      AppendUtf8(CellOf(bytes.substr(at, length)).character, text);
    else if (byte == Lf)
      text += "\r\n";  // the terminal's own line-end translation is off while it is ours
    else if (byte == Cr || byte == '\t' || (byte >= 32 && byte < 127))
      text.push_back(static_cast<char>(byte));
    else
      AppendUtf8(ShownCharacter(byte, utf8), text);
    at += length;
  }
  return text;
}

}  // namespace platform
