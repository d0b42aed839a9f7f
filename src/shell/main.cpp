// Wordwarden's entry point: the command line, then the program on the real terminal.
#include "check/check_driver.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/lexicon/personal_list.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/printable.h"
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
  if (int error = line.document.empty() ? 0 : platform::NotRegularFileReason(line.document)) {
    platform::PrintToStandardError(shell::UnreadableFileText(line.document, error));
    return shell::ExitTrouble;
  }
  // A dictionary may be named as the tools name one (a language tag, a name beside DICT.DAT).
  if (!line.dictionary.empty()) {
    platform::Result<std::string> place = lexicon::FindDictionary(line.dictionary);
    if (!place) {
      platform::PrintToStandardError("wordwarden: " + platform::Printable(line.dictionary) + ": " +
                                     place.Error().Reason() + "\n");
      return shell::ExitTrouble;
    }
    line.dictionary = *place;
  }
  platform::SetConsoleMode(line.pcConsole ? platform::ConsoleMode::PcConsole
                                          : platform::ConsoleModeFromEnvironment());

  check::PersonalListPath =
      line.personal.empty() ? lexicon::DefaultPersonalListPath() : line.personal;

  platform::TerminalBackend terminal;
  platform::UseBackend(terminal);
  terminal.Start();
  int code = shell::RunWordwarden({line.document, line.dictionary, line.mode});
  terminal.Exit(code);
}
