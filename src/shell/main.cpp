// Wordwarden's entry point: the program runs on the real terminal.
#include "platform/console_mode.h"
#include "platform/terminal_backend.h"
#include "shell/shell.h"

int main() {
  platform::SetConsoleMode(platform::ConsoleModeFromEnvironment());
  platform::TerminalBackend terminal;
  platform::UseBackend(terminal);
  terminal.Start();
  int code = shell::RunWordwarden();
  terminal.Exit(code);
}
