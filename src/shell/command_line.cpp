// Options, help and version of the program, in the form GNU programs give them.
#include "shell/command_line.h"

#include <getopt.h>
#include <strings.h>

#include <cerrno>

#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "version.h"

namespace shell {
namespace {

// Values from 256 up cannot equal a short option's character, so every option keeps its own case
// in the switch.
constexpr int PcConsoleOption = 256;  // a long option without a short form
constexpr int VersionOption = 257;
constexpr int PersonalOption = 258;
constexpr int ModeOption = 259;
constexpr std::size_t MaxShownArgument = 80;

// With a null flag pointer getopt_long returns the last field, so --help and -h reach the same
// case. It also accepts a shortened long name while that is unambiguous, so a new entry can make
// an abbreviation stop working. The row of zeros ends the table and must stay last.
const option LongOptions[] = {
    {"dictionary", required_argument, nullptr, 'd'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VersionOption},
    {"pc-console", no_argument, nullptr, PcConsoleOption},
    {"personal", required_argument, nullptr, PersonalOption},
    {"mode", required_argument, nullptr, ModeOption},
    {nullptr, 0, nullptr, 0},
};

// "auto" leaves the choice to the document's name, made when one is chosen.
bool ReadMode(const char* name, CommandLine& line) {
  line.mode = markup::ModeNamed(name);
  // This test has to come before the one for an unknown name, because an empty mode stands for
  // auto and would otherwise look like a failed lookup. Letter case is ignored, so AUTO works too.
  if (strcasecmp(name, "auto") == 0) {
    line.mode = std::nullopt;
  } else if (!line.mode) {
    line.action = StartAction::ShowUsageError;
    // The name is kept for UsageErrorText to quote, and the false result makes ParseCommandLine
    // stop at once.
    line.unknownMode = name;
    return false;
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  // In the GNU library 0, unlike 1, also resets the scanner's hidden state, such as its place
  // inside a group of short options.
  optind = 0;  // a fresh scan on every call
  int option;
  // The colon makes -d require a value. GNU getopt_long normally moves names behind the options as
  // it scans, so "FILE -d fr" is read like "-d fr FILE", and optind ends on the first name.
  while ((option = getopt_long(argc, argv, "hd:", LongOptions, nullptr)) != -1) {
    switch (option) {
      case 'd':
        // A repeated option replaces the earlier value, so the last -d counts.
        line.dictionary = optarg;
        break;
      case 'h':
        // The first of --help and --version wins. Scanning goes on, so a wrong option further
        // along still turns the result into a usage error.
        if (line.action == StartAction::RunProgram) line.action = StartAction::ShowHelp;
        break;
      case VersionOption:
        if (line.action == StartAction::RunProgram) line.action = StartAction::ShowVersion;
        break;
      case PcConsoleOption:
        // Left false, the choice of console falls to the environment in main.
        line.pcConsole = true;
        break;
      case PersonalOption:
        line.personal = optarg;
        break;
      case ModeOption:
        if (!ReadMode(optarg, line)) return line;
        break;
      // An unknown option or a missing value ends here. getopt_long has already printed what was
      // wrong, so no detail is stored and UsageErrorText adds just the usage lines.
      default:
        line.action = StartAction::ShowUsageError;
        return line;
    }
  }
  // One document, checked at once; any more are refused, as is a dictionary for no document.
  if (optind < argc) line.document = argv[optind++];
  // optind has moved past the document, so a name left here is a second one. For "a b c" the
  // document is a and b is reported; c is not mentioned. This replaces an earlier help or version
  // action.
  if (optind < argc) {
    line.action = StartAction::ShowUsageError;
    line.unexpectedArgument = argv[optind];
  } else if (line.document.empty() && !line.dictionary.empty()) {
    // An empty string counts as not given, for the document and the dictionary alike.
    line.action = StartAction::ShowUsageError;
    line.dictionaryWithoutDocument = true;
  }
  return line;
}

// The search places are passed in and not written into the text, so the help follows the list that
// the caller supplies.
std::string HelpText(const std::vector<std::string>& masterDictionaryPlaces) {
  std::string text =
      "Usage: wordwarden [OPTION]... [-d DICT] [FILE]\n"
      "Check the spelling of a plain-text document on a full-screen 80x25 text display.\n"
      "\n"
      "Started without a FILE, Wordwarden shows its main menu: Scan checks a document\n"
      "against the master dictionary, User against a dictionary (*.DAT) of your choice;\n"
      "O/S starts your shell (leave it with exit), Quit ends the program.\n"
      "With a FILE, the check of FILE starts at once, as Scan with FILE chosen, and\n"
      "the main menu follows when you leave its edit menu.\n"
      "\n"
      "  -d, --dictionary=DICT  check FILE against the dictionary DICT (a path, or a\n"
      "                         name such as fr, as wordwarden-list -d finds it), as\n"
      "                         User does, instead of the master dictionary\n"
      "      --mode=MODE        leave the markup of MODE out of the check: auto (the\n"
      "                         default: by FILE's extension, .md markdown, .html\n"
      "                         html, .tex tex, .eml email, .1 to .9 nroff, else\n"
      "                         text), none (every word), text (all but addresses),\n"
      "                         markdown, html, tex, email or nroff\n"
      "      --pc-console       show text exactly as the PC console does: code page 437\n"
      "                         glyphs, and LF moves down without going back to\n"
      "                         column 1; WORDWARDEN_CONSOLE=pc chooses it too\n"
      "      --personal=FILE    your personal word list, whose words every check knows\n"
      "                         and to which words marked with A are added when the\n"
      "                         document is saved (not with --pc-console); default\n"
      "                         $WORDWARDEN_PERSONAL, else\n"
      "                         $XDG_DATA_HOME/wordwarden/personal.txt\n"
      "  -h, --help             print this help and exit\n"
      "      --version          print the version and exit\n"
      "\n"
      "Without --pc-console a check holds the whole document and leaves markup out\n"
      "(--mode); the PC console checks every word. NO_COLOR set to any\n"
      "value but the empty one shows the screen as on a terminal without colours\n"
      "(texts underlined instead of coloured; see no-color.org).\n"
      "\n"
      "The master dictionary DICT.DAT is looked for in this order:\n";
  // A place without a slash is a bare file name, which would not tell the reader where to look, so
  // the words for the current directory are added. A path with a slash is shown as it is. The
  // order of the list is kept, since the text above promises the search order.
  for (const std::string& place : masterDictionaryPlaces)
    text += "  " +
            (place.find('/') == std::string::npos ? place + " in the current directory" : place) +
            "\n";
  text +=
      "\n"
      "The terminal must be at least 80 columns by 25 rows; TERM names its type.\n"
      "Exit status: 0 after Quit, 1 when the terminal cannot be used, 2 for a wrong\n"
      "option or a FILE or DICT that cannot be read (said on standard error before the\n"
      "screen starts), and the error number after a \"Runtime error\" report.\n"
      "\n"
      "Documents can be checked without the screen with wordwarden-list(1); word lists\n"
      "become dictionaries with wordwarden-dict(1). Full documentation: man wordwarden\n";
  return text;
}

std::string VersionText() {
  return std::string("wordwarden ") + wordwarden::Version + "\n";
}

std::string UsageErrorText(const CommandLine& line) {
  // ParseCommandLine records at most one of the three details, so the assignments below do not
  // compete. With none recorded the text stays empty and only the usage lines appear.
  std::string text;
  if (!line.unexpectedArgument.empty())
    text = "wordwarden: checks one document at a time: '" +
           platform::Printable(line.unexpectedArgument, MaxShownArgument) + "'\n";
  // No argument is quoted here; the flag alone carries the whole message.
  if (line.dictionaryWithoutDocument) text = "wordwarden: -d needs a document to check\n";
  if (!line.unknownMode.empty())
    text = "wordwarden: unknown mode '" + platform::Printable(line.unknownMode, MaxShownArgument) +
           "' (auto, none, text, markdown, html, tex, email, nroff)\n";
  // The usage lines repeat the options by hand, as HelpText does, so a new option has to be added
  // to LongOptions and to both texts.
  return text +
         "Usage: wordwarden [--pc-console] [--mode=MODE] [--personal FILE] [-d DICT] [FILE]\n"
         "       wordwarden --help | --version\n"
         "Try 'wordwarden --help' for more information.\n";
}

std::string UnreadableFileText(std::string_view name, int error) {
  // ESPIPE serves as a marker for a path that is not a regular file, so it gets its own words; the
  // system's text would speak of seeking. Other numbers keep the system's reason.
  std::string reason = error == ESPIPE ? "not a regular file" : platform::SystemReason(error);
  return "wordwarden: " + platform::Printable(name, MaxShownArgument) + ": " + reason + "\n";
}

}  // namespace shell
