// The frame screen and its shared messages.
#include "screen/frame_screen.h"

#include <cstdint>
#include <string>

#include "platform/pc/console.h"
#include "platform/pc/text_cells.h"
#include "screen/key_input.h"
#include "screen/screen_text.h"

namespace screen {

void DrawFrameScreen() {
  platform::ConsoleClear();
  WriteCentered(1, AccentAttr, ProgramTitle);
  DrawRule(1, 2, NormalAttr, 80, RuleChar);
  DrawRule(1, 24, NormalAttr, 80, RuleChar);
  WriteCentered(25, NormalAttr, StatusLine);
  platform::ConsoleSetWindow(1, 3, 80, 23);
}

void PressKeyPrompt() {
  WriteCentered(25, AccentAttr, PressKeyText);
  std::uint8_t ignored;
  GetKey(ignored);
  WriteCentered(25, NormalAttr, StatusLine);
}

void ShowFileNotFound(std::string_view name) {
  platform::ConsoleClear();
  std::string text = "File Not Found - ";
  text += name;
  // A text too long to centre starts at the left edge and runs on into the rows below.
  if (platform::ColumnsOf(text) <= 78)
    WriteOutsideCentered(10, AccentAttr, text);
  else
    WriteOutsideAt(1, 10, AccentAttr, text);
  PressKeyPrompt();
}

}  // namespace screen
