// Parsing wordwarden-list's command line with getopt_long.
#include "tools/list_options.h"

#include <getopt.h>
#include <strings.h>

#include <charconv>
#include <iterator>

#include "engine/lexicon/personal_list.h"
#include "platform/posix/input_stream.h"

namespace tools {
namespace {

// Turns the command line into a ParsedCommandLine. ParseListOptions takes options one at a time
// from getopt_long, ApplyListOption stores each in the options or the outcome, and the operands
// left over become the documents. The first bad option ends the parse with an error text. The scan
// works through getopt's globals (optind, optarg, optopt, opterr), so two parses must not run at
// once.
constexpr std::size_t MaxThreads = 1024;

// Long-only options take values above any character.
enum OptionId : int {
  DictionaryOption = 'd',
  ListDictionariesOption = 'D',
  HelpOption = 'h',
  ThreadsOption = 'j',
  VersionOption = 256,
  PositionsOption,
  FormatOption,
  PersonalOption,
  LikeScreenOption,
  SuggestOption,
  ModeOption,
};

// The leading colon makes getopt_long return ':' for a missing value instead of '?', which lets
// ParseListOptions word the two errors differently. A colon after a letter means that it takes a
// value.
constexpr char ShortOptions[] = ":d:Dhj:";
const option LongOptions[] = {
    {"dictionary", required_argument, nullptr, DictionaryOption},
    {"list-dictionaries", no_argument, nullptr, ListDictionariesOption},
    {"personal", required_argument, nullptr, PersonalOption},
    {"positions", no_argument, nullptr, PositionsOption},
    {"format", required_argument, nullptr, FormatOption},
    {"like-screen", no_argument, nullptr, LikeScreenOption},
    {"suggest", no_argument, nullptr, SuggestOption},
    {"jobs", required_argument, nullptr, ThreadsOption},
    {"mode", required_argument, nullptr, ModeOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

struct FormName {
  std::string_view name;
  OutputForm form;
};
// Names match exactly, case included. A new form also has to go into the error text in
// ApplyListOption and into ListUsage, which spell the names out themselves.
constexpr FormName FormNames[] = {
    {"words", OutputForm::Words},
    {"positions", OutputForm::Positions},
    {"gnu", OutputForm::Gnu},
};

bool ParseForm(std::string_view name, OutputForm& form) {
  for (const FormName& entry : FormNames)
    if (entry.name == name) {
      // Written only on a match, so a caller can pass the option's own field and keep its value on
      // failure.
      form = entry.form;
      return true;
    }
  return false;
}

// A count from 1 to MaxThreads.
bool ParseThreads(std::string_view text, std::size_t& threads) {
  std::size_t n = 0;
  // from_chars skips no blanks and takes no sign for an unsigned count, and stops at the first
  // character that is no digit. So '4x' fails on the end pointer, '-1' and an overflowing number
  // on the error, and 0 and 1025 on the range.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > MaxThreads)
    return false;
  threads = n;
  return true;
}

// False with the message set when the option's value is not one the option takes.
bool ApplyListOption(int id, const char* value, ParsedCommandLine& parsed) {
  ListOptions& options = parsed.options;
  switch (id) {
    case DictionaryOption:
      options.dictionaries.emplace_back(value);
      return true;
    case PersonalOption:
      options.personalLists.emplace_back(value);
      return true;
    case PositionsOption:
      // Shares its field with --format, so the later of the two wins: --positions --format=gnu
      // gives gnu.
      options.form = OutputForm::Positions;
      return true;
    case FormatOption:
      if (ParseForm(value, options.form)) return true;
      parsed.error = "unknown output form '" + std::string(value) + "' (words, positions, gnu)";
      return false;
    case LikeScreenOption:
      options.mode = ListMode::LikeScreen;
      return true;
    case ThreadsOption:
      if (ParseThreads(value, options.threads)) return true;
      parsed.error = "invalid number of threads '" + std::string(value) + "'";
      return false;
    case SuggestOption:
      options.suggest = true;
      return true;
    case ModeOption:
      // nullopt is a valid setting here, choosing the mode by the document's name, so it cannot by
      // itself mean a bad value; the name auto is tested again to tell the two apart. After
      // --mode=tex, a later --mode=auto puts the choice by name back.
      options.markup = markup::ModeNamed(value);
      if (strcasecmp(value, "auto") == 0) options.markup = std::nullopt;
      if (options.markup || strcasecmp(value, "auto") == 0) return true;
      parsed.error = "unknown mode '" + std::string(value) +
                     "' (auto, none, text, markdown, html, tex, email, nroff)";
      return false;
    case HelpOption:
      // The scan goes on after this, so a later bad option still turns the outcome into an error,
      // and of several such requests the last one wins.
      parsed.outcome = ParseOutcome::Help;
      return true;
    case VersionOption:
      parsed.outcome = ParseOutcome::Version;
      return true;
    case ListDictionariesOption:
      parsed.outcome = ParseOutcome::ListDictionaries;
      return true;
  }
  return false;
}

// When getopt_long stops at a long option, or at a final option lacking its value, optind already
// points past it, so the argument to quote is the one before.
std::string OptionName(char* const* argv, int index) {
  return index > 0 ? std::string(argv[index - 1]) : std::string();
}

std::string UnknownOptionMessage(int unknown, char* const* argv) {
  std::string arg = OptionName(argv, optind);
  if (arg.rfind("--", 0) != 0) return "invalid option -- '" + std::string(1, char(unknown)) + "'";
  // getopt_long sets optopt to 0 for a long option it cannot match, such as --foo.
  if (unknown == 0) return "unrecognized option '" + arg + "'";
  // For a known long option given a value it does not take, optopt holds that option's id. With
  // --suggest=yes the text is cut at the equals sign, and the message names --suggest.
  return "option '" + arg.substr(0, arg.find('=')) + "' doesn't allow an argument";
}

}  // namespace

ParsedCommandLine ParseListOptions(int argc, char* const* argv) {
  ParsedCommandLine parsed;
  optind = 0;  // a fresh scan, also when parsing again in one process
  // Keeps getopt_long from printing its own messages; the caller gets the text in parsed.error.
  opterr = 0;
  for (;;) {
    // GNU getopt_long moves operands behind the options as it scans, so files may stand between
    // options and are still found from optind on once it returns -1.
    int id = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
    if (id == -1) break;
    if (id == '?' || id == ':') {
      parsed.outcome = ParseOutcome::Error;
      parsed.error = id == '?' ? UnknownOptionMessage(optopt, argv)
                               : "option '" + OptionName(argv, optind) + "' needs a value";
      return parsed;
    }
    // optarg is null for an option without a value; ApplyListOption reads it only for those
    // declared with required_argument.
    if (!ApplyListOption(id, optarg, parsed)) {
      parsed.outcome = ParseOutcome::Error;
      return parsed;
    }
  }
  // Help, version and the dictionary listing return without documents or a default personal list.
  if (parsed.outcome != ParseOutcome::Run) return parsed;
  for (int i = optind; i < argc; ++i) parsed.options.documents.emplace_back(argv[i]);
  // Without --personal, the user's own list when there is one: a word added in any program is
  // known here too, and a user without one gets no complaint.
  std::string personal = lexicon::DefaultPersonalListPath();
  // Lists given with --personal replace the default one rather than adding to it.
  if (parsed.options.personalLists.empty() && !personal.empty() &&
      platform::NotRegularFileReason(personal) == 0)
    parsed.options.personalLists.push_back(personal);
  return parsed;
}

// The view is of a string literal, so it stays valid for the whole run. Options, forms and modes
// are written out by hand here and have to be kept in step with the tables above. Pipe options
// such as -a and -l are described too but are not in ShortOptions, so ParseListOptions answers
// them with an error.
std::string_view ListUsage() {
  return "Usage: wordwarden-list [OPTION]... [FILE]...\n"
         "  or:  wordwarden-list -a|-l [PIPE OPTION]...\n"
         "Print each word of the FILEs that the dictionaries lack, in input order, one a line.\n"
         "With no FILE, or when FILE is -, read standard input.\n"
         "\n"
         "  -d, --dictionary=DICT  look words up in DICT (may be given several times): a\n"
         "                         path, or a name such as a language tag (fr, en_GB)\n"
         "                         found as NAME.DAT here, in ~/.local/share/wordwarden\n"
         "                         or beside the master dictionary; default: DICT.DAT\n"
         "                         here, else the installed one\n"
         "  -D, --list-dictionaries\n"
         "                         print each dictionary a name finds: NAME PATH, one a\n"
         "                         line, the master dictionary (DICT) first\n"
         "      --personal=LIST    words of LIST are known too: one word a line, a hunspell\n"
         "                         personal dictionary or an aspell personal_ws-1.1 file\n"
         "                         (default: $WORDWARDEN_PERSONAL, else\n"
         "                         $XDG_DATA_HOME/wordwarden/personal.txt, when it exists)\n"
         "      --positions        put LINE:COLUMN: before each word (columns in bytes)\n"
         "      --format=FORM      words (default), positions, or gnu for FILE:LINE:COLUMN:\n"
         "                         with columns in characters, as editors and linters read\n"
         "      --like-screen      check as the interactive screen does: the first 64000 bytes\n"
         "                         of each file, up to 8000 words and 100 unknown occurrences\n"
         "      --suggest          add the near misses after each word: WORD: S1, S2, ...\n"
         "  -j, --jobs=N           list a large input with N threads (default: one a core)\n"
         "      --mode=MODE        leave the markup of MODE out of the check: auto (the\n"
         "                         default: by each FILE's extension, .md markdown, .html\n"
         "                         html, .tex tex, .eml email, .1 to .9 nroff; else, and\n"
         "                         for standard input, text), none (every word), text\n"
         "                         (all but addresses), markdown, html, tex, email, nroff\n"
         "  -h, --help             show this help and exit\n"
         "      --version          show the version and exit\n"
         "\n"
         "Pipe mode, for editors and mail clients that run ispell -a (standard input only):\n"
         "  -a                     the ispell pipe protocol: a line in, its words' answers out\n"
         "  -l                     ispell's list mode: print the unknown words of each line\n"
         "  -d DICT                look words up in DICT, as above\n"
         "  -p LIST                the personal word list, which the # command writes back\n"
         "                         (default: the same list as --personal's)\n"
         "  -t, -H, -n             the input is TeX, HTML or nroff (also --mode=MODE); the\n"
         "                         commands + (TeX, or +MODE) and - (back) switch modes\n"
         "  -v                     show the pipe mode's banner and exit\n"
         "  -m -B -C -S -P -W N -T TYPE -i ENCODING --encoding=ENCODING\n"
         "                         taken and ignored, as editors pass them to any ispell\n"
         "\n"
         "Exit status: 0 every word known, 1 unknown words listed, 2 trouble; the pipe\n"
         "mode: 0, or 2 on trouble.\n";
}

}  // namespace tools
