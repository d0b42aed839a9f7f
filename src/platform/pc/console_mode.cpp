// The console mode of this run and the terminal's code set.
#include "platform/pc/console_mode.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Two process-wide variables hold the choice, and the predicates below work out their answers from
// them at each call, so a setter takes effect at the next question. ShowsUtf8 needs both
// variables; the other predicates look at the mode alone.
ConsoleMode Mode = ConsoleMode::LinuxText;
bool TerminalUtf8 = false;

}  // namespace

void SetConsoleMode(ConsoleMode mode) {
  Mode = mode;
}

ConsoleMode ConsoleModeFromEnvironment() {
  const char* value = std::getenv(ConsoleModeVariable);
  // The null test comes first because a string_view must not be built from null. The match is
  // exact and case-sensitive, so "PC" gives LinuxText.
  return value && std::string_view(value) == PcConsoleValue ? ConsoleMode::PcConsole
                                                            : ConsoleMode::LinuxText;
}

void SetTerminalUtf8(bool utf8) {
  TerminalUtf8 = utf8;
}

void ResetConsoleMode() {
  Mode = ConsoleMode::LinuxText;
  TerminalUtf8 = false;
}

bool ShowsUtf8() {
  return Mode == ConsoleMode::LinuxText && TerminalUtf8;
}

bool LineFeedStartsLine() {
  return Mode == ConsoleMode::LinuxText;
}

bool LineInputTakesEscape() {
  return Mode == ConsoleMode::LinuxText;
}

bool ChecksWholeDocument() {
  return Mode == ConsoleMode::LinuxText;
}

bool ShowsCorrectionProgress() {
  return Mode == ConsoleMode::LinuxText;
}

bool OffersSuggestions() {
  return Mode == ConsoleMode::LinuxText;
}

bool ShowsUnendedLastRow() {
  return Mode == ConsoleMode::LinuxText;
}

bool ListsNamesInOrder() {
  return Mode == ConsoleMode::LinuxText;
}

bool HonoursNoColour() {
  return Mode == ConsoleMode::LinuxText;
}

}  // namespace platform
