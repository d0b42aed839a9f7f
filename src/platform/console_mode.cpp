// The console mode of this run.
#include "platform/console_mode.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {
// Holds until SetConsoleMode replaces it; reading the environment does not change it.
ConsoleMode Mode = ConsoleMode::LinuxText;
}  // namespace

void SetConsoleMode(ConsoleMode mode) {
  Mode = mode;
}

ConsoleMode CurrentConsoleMode() {
  return Mode;
}

ConsoleMode ConsoleModeFromEnvironment() {
  const char* value = std::getenv(ConsoleModeVariable);
  // The null test comes first because a string_view cannot be built from null. The match is exact,
  // so "PC" gives LinuxText.
  return value && std::string_view(value) == PcConsoleValue ? ConsoleMode::PcConsole
                                                            : ConsoleMode::LinuxText;
}

}  // namespace platform
