// The document viewer: every byte through the console, counting the screen lines it uses.
#include "check/document_viewer.h"

#include <cstdint>

#include "engine/document.h"
#include "platform/console.h"
#include "screen/frame_screen.h"
#include "screen/screen_text.h"

namespace check {
namespace {

struct ViewerCounters {
  int column = 1;
  int line = 1;
  std::uint32_t nextUnknown = 1;
};

void Pause() {
  screen::CursorOff();
  screen::PressKeyPrompt();
}

// Follows the console's layout: 80 columns a row, CR back to the first, LF one row down.
void CountPlace(ViewerCounters& counters, std::uint8_t c) {
  if (c != platform::Lf && c != platform::Cr && ++counters.column == ViewerColumns + 1) {
    counters.column = 1;
    ++counters.line;
  }
  if (c == platform::Lf) ++counters.line;
  if (c == platform::Cr) counters.column = 1;
}

}  // namespace

void ShowDocument() {
  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  ViewerCounters counters;
  for (std::uint32_t p = 0; p < Document.DocumentLength; ++p) {
    std::uint8_t c = Document.DocumentBuffer[p];
    if (!IsWordLetter(c)) platform::ConsoleLowIntensity();
    if (counters.nextUnknown <= Check.UnknownCount &&
        Check.UnknownList[counters.nextUnknown - 1] == p) {
      platform::ConsoleHighIntensity();
      ++counters.nextUnknown;
    }
    platform::ConsoleWrite(c);
    CountPlace(counters, c);
    if (counters.line == ViewerPageLines + 1) {
      counters.line = 1;
      Pause();
    }
  }
  Pause();
}

}  // namespace check
