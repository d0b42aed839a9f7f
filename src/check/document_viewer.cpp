// The document viewer: every byte through the console, counting the screen lines it uses.
#include "check/document_viewer.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/document.h"
#include "engine/word_table.h"
#include "platform/pc/console.h"
#include "platform/pc/text_cells.h"
#include "screen/frame_screen.h"
#include "screen/screen_text.h"

namespace check {
namespace {

struct ViewerCounters {
  int column = 1;
  int line = 1;
  std::uint32_t nextUnknown = 1;
  std::size_t brightEnd = 0;  // where the unknown word shown bright ends, as the check found it
};

void Pause() {
  screen::CursorOff();
  screen::PressKeyPrompt();
}

// The lines the text uses, as the console places it.
void CountPlace(ViewerCounters& counters, std::uint8_t first) {
  if (platform::FlowOver(counters.column, first, ViewerColumns) != platform::FlowMove::SameRow)
    ++counters.line;
}

}  // namespace

void ShowDocument(const engine::Check& check) {
  platform::ConsoleClear();
  platform::ConsoleLowIntensity();
  ViewerCounters counters;
  std::string_view text = engine::LoadedText(check);
  const std::vector<engine::Position>& unknown = check.UnknownList;
  for (std::uint32_t p = 0; p < text.size();) {
    // A character's bytes go out together: no pause falls inside one.
    std::size_t end = p + platform::CellBytes(text.substr(p));
    CountPlace(counters, check.DocumentBuffer[p]);
    for (; p < end; ++p) {
      std::uint8_t c = check.DocumentBuffer[p];
      if (p >= counters.brightEnd && !engine::IsWordLetter(check.Rule, c))
        platform::ConsoleLowIntensity();
      if (counters.nextUnknown <= unknown.size() && unknown[counters.nextUnknown - 1] == p) {
        platform::ConsoleHighIntensity();
        counters.brightEnd = engine::FoundWordEnd(check, p);
        ++counters.nextUnknown;
      }
      platform::ConsoleWrite(c);
    }
    if (counters.line == ViewerPageLines + 1) {
      counters.line = 1;
      Pause();
    }
  }
  Pause();
}

}  // namespace check
