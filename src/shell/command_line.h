// The program's command line: what to do before (or instead of) starting the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace shell {

enum class StartAction { RunProgram, ShowHelp, ShowVersion, ShowUsageError };

struct CommandLine {
  StartAction action = StartAction::RunProgram;
  bool pcConsole = false;
  // The document to check at once, and the dictionary named with -d; empty when not given.
  std::string document;
  std::string dictionary;
  std::string personal;            // --personal: the personal list instead of the default one
  std::string unexpectedArgument;  // a name after the document, when one was given
  bool dictionaryWithoutDocument = false;
  // --mode: the markup left out of the check in Linux text; nullopt is auto (by the name).
  std::optional<markup::Mode> mode;
  std::string unknownMode;  // a --mode name that names no mode
};

// Parses the options with getopt_long, which names a wrong one on standard error.
CommandLine ParseCommandLine(int argc, char** argv);

// The texts, each ending in a line end. The help names the master dictionary's places.
std::string HelpText(const std::vector<std::string>& masterDictionaryPlaces);
std::string VersionText();
std::string UsageErrorText(const CommandLine& line);

// Exit codes of the command line itself.
constexpr int ExitHelpOrVersion = 0;
// A wrong option, a named file that cannot be read, or the text cannot be written.
constexpr int ExitTrouble = 2;

// "wordwarden: NAME: REASON" for a file named on the command line that cannot be read, the name
// made printable: the system's text for the error number, "not a regular file" for ESPIPE.
std::string UnreadableFileText(std::string_view name, int error);

}  // namespace shell
