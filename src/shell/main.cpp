// Wordwarden's entry point: the command line, then the program on the real terminal.
#include "engine/lexicon/master_dictionary.h"
#include "platform/pc/console_mode.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/standard_streams.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/command_line.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  shell::CommandLine line = shell::ParseCommandLine(argc, argv);
  switch (line.action) {
    case shell::StartAction::ShowHelp:
      return platform::PrintToStandardOutput(shell::HelpText(lexicon::MasterDictionarySearch()))
                 ? shell::ExitHelpOrVersion
                 : shell::ExitTrouble;
    case shell::StartAction::ShowVersion:
      return platform::PrintToStandardOutput(shell::VersionText()) ? shell::ExitHelpOrVersion
                                                                   : shell::ExitTrouble;
    case shell::StartAction::ShowUsageError:
      platform::PrintToStandardError(shell::UsageErrorText(line));
      return shell::ExitTrouble;
    case shell::StartAction::RunProgram:
      break;
  }
  // A named file that cannot be read stops the program before the terminal is touched.
  for (const std::string& name : {line.document, line.dictionary}) {
    int error = name.empty() ? 0 : platform::NotRegularFileReason(name);
    if (error == 0) continue;
    platform::PrintToStandardError(shell::UnreadableFileText(name, error));
    return shell::ExitTrouble;
  }
  platform::SetConsoleMode(line.pcConsole ? platform::ConsoleMode::PcConsole
                                          : platform::ConsoleModeFromEnvironment());

  platform::TerminalBackend terminal;
  platform::UseBackend(terminal);
  terminal.Start();
  int code = shell::RunWordwarden({line.document, line.dictionary, line.mode});
  terminal.Exit(code);
}
