// Options, help and version of the program, in the form GNU programs give them.
#include "shell/command_line.h"

#include <getopt.h>

#include "platform/pc/printable.h"
#include "version.h"

namespace shell {
namespace {

constexpr int PcConsoleOption = 256;  // a long option without a short form
constexpr int VersionOption = 257;
constexpr std::size_t MaxShownArgument = 80;

const option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VersionOption},
    {"pc-console", no_argument, nullptr, PcConsoleOption},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  optind = 0;  // a fresh scan on every call
  int option;
  while ((option = getopt_long(argc, argv, "+h", LongOptions, nullptr)) != -1) {
    switch (option) {
      case 'h':
        if (line.action == StartAction::RunProgram) line.action = StartAction::ShowHelp;
        break;
      case VersionOption:
        if (line.action == StartAction::RunProgram) line.action = StartAction::ShowVersion;
        break;
      case PcConsoleOption:
        line.pcConsole = true;
        break;
      default:
        line.action = StartAction::ShowUsageError;
        return line;
    }
  }
  // The program takes no file names: documents are picked on the screen.
  if (optind < argc) {
    line.action = StartAction::ShowUsageError;
    line.unexpectedArgument = argv[optind];
  }
  return line;
}

std::string HelpText(const std::vector<std::string>& masterDictionaryPlaces) {
  std::string text =
      "Usage: wordwarden [OPTION]...\n"
      "Check the spelling of a plain-text document on a full-screen 80x25 text display.\n"
      "\n"
      "Started without options, Wordwarden shows its main menu: Scan checks a document\n"
      "against the master dictionary, User against a dictionary (*.DAT) of your choice;\n"
      "O/S starts your shell (leave it with exit), Quit ends the program.\n"
      "\n"
      "      --pc-console  show text exactly as the PC console does: code page 437\n"
      "                    glyphs, and LF moves down without going back to column 1;\n"
      "                    WORDWARDEN_CONSOLE=pc chooses it too\n"
      "  -h, --help        print this help and exit\n"
      "      --version     print the version and exit\n"
      "\n"
      "The master dictionary DICT.DAT is looked for in this order:\n";
  for (const std::string& place : masterDictionaryPlaces)
    text += "  " +
            (place.find('/') == std::string::npos ? place + " in the current directory" : place) +
            "\n";
  text +=
      "\n"
      "The terminal must be at least 80 columns by 25 rows; TERM names its type.\n"
      "Exit status: 0 after Quit, 1 when the terminal cannot be used, 2 for a wrong\n"
      "option, and the error number after a \"Runtime error\" report.\n"
      "\n"
      "Documents can be checked without the screen with wordwarden-list(1); word lists\n"
      "become dictionaries with wordwarden-dict(1). Full documentation: man wordwarden\n";
  return text;
}

std::string VersionText() {
  return std::string("wordwarden ") + wordwarden::Version + "\n";
}

std::string UsageErrorText(const CommandLine& line) {
  std::string text;
  if (!line.unexpectedArgument.empty())
    text = "wordwarden: takes no file name (documents are picked on the screen): '" +
           platform::Printable(line.unexpectedArgument, MaxShownArgument) + "'\n";
  return text +
         "Usage: wordwarden [--pc-console]\n"
         "       wordwarden --help | --version\n"
         "Try 'wordwarden --help' for more information.\n";
}

}  // namespace shell
