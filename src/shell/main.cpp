// Wordwarden's entry point: the program runs on the real terminal.
#include <cstdlib>
#include <string_view>

#include "platform/console_mode.h"
#include "platform/terminal_backend.h"
#include "shell/shell.h"

int main() {
  const char* console = std::getenv("WORDWARDEN_CONSOLE");
  if (console != nullptr && std::string_view(console) == "pc")
    platform::SetConsoleMode(platform::ConsoleMode::PcConsole);
  platform::TerminalBackend terminal;
  platform::UseBackend(terminal);
  terminal.Start();
  int code = shell::RunWordwarden();
  terminal.Exit(code);
}
