// The program's command line: what to do before (or instead of) starting the screen.
#pragma once

#include <string>
#include <vector>

namespace shell {

enum class StartAction { RunProgram, ShowHelp, ShowVersion, ShowUsageError };

struct CommandLine {
  StartAction action = StartAction::RunProgram;
  bool pcConsole = false;
  std::string unexpectedArgument;  // the first name given, when one was
};

// Parses the options with getopt_long, which names a wrong one on standard error.
CommandLine ParseCommandLine(int argc, char** argv);

// The texts, each ending in a line end. The help names the master dictionary's places.
std::string HelpText(const std::vector<std::string>& masterDictionaryPlaces);
std::string VersionText();
std::string UsageErrorText(const CommandLine& line);

// Exit codes of the command line itself.
constexpr int ExitHelpOrVersion = 0;
constexpr int ExitTrouble = 2;  // a wrong option, or the text cannot be written

}  // namespace shell
