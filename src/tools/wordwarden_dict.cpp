// wordwarden-dict: makes a dictionary the scan can use from word lists and dictionaries, or
// checks that a file is one; its command line and its messages (the lexicon does the work).
#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/dictionary_maker.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/language_lists.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/user_folders.h"
#include "tools/messages.h"
#include "tools/tool_word_rule.h"
#include "version.h"

namespace {

// ExitFaults comes from --check alone, when the file could be read but holds a fault. A file that
// cannot be read, a bad command line, a failed write and exhausted memory end with ExitTrouble, so
// a script can tell a faulty dictionary from a check that never took place.
constexpr int ExitValid = 0, ExitFaults = 1, ExitTrouble = 2;
constexpr std::string_view Program = "wordwarden-dict";

constexpr std::string_view Usage =
    "Usage: wordwarden-dict WORDLIST [OUTPUT]\n"
    "  or:  wordwarden-dict --merge LIST... [-o OUTPUT]\n"
    "  or:  wordwarden-dict --check DICTIONARY\n"
    "  or:  wordwarden-dict --language TAG\n"
    "Make a dictionary for wordwarden of the words of a word list, or of several word lists\n"
    "and dictionaries, to OUTPUT or standard output; or name the first fault of a dictionary.\n"
    "A name - is standard input.\n"
    "\n"
    "      --merge            every name is a list to take words from\n"
    "  -o, --output=OUTPUT    write the dictionary to OUTPUT\n"
    "      --latin1           the word lists are Latin-1 (ISO 8859-1), not UTF-8\n"
    "      --check            check DICTIONARY: exit 0 valid, 1 faults, 2 cannot read\n"
    "      --language=TAG     make TAG.DAT in ~/.local/share/wordwarden (or\n"
    "                         $XDG_DATA_HOME/wordwarden) from the Debian word list of\n"
    "                         the language TAG (fr, de_CH, en_GB...), for -d TAG\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n";

// Fills in the program's name for complaints made from a name and a reason; where a
// platform::Failure is at hand, tools::Complain is called with it directly.
void Complain(std::string_view name, std::string_view reason) {
  tools::Complain(Program, name, reason);
}

// "1 word", "2 words": the count and the noun that agrees with it.
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  // Zero takes the plural too: 0 gives "0 words", 1 gives "1 word".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The dictionary goes to standard output without a name; else by a temporary file and a rename.
bool WriteOutputDictionary(const std::string& output, const lexicon::GatheredWords& words,
                           const std::vector<std::uint32_t>& order) {
  // An empty name selects standard output, so an empty value of -o is turned away in
  // ParseDictOptions before it could be taken for that.
  if (output.empty()) {
    // The dictionary arrives in pieces through the callback, which reports nothing back; whether
    // the bytes got out is learned from the flush that follows, so success must not be returned
    // before it.
    lexicon::WriteDictionary(words, order,
                             [](std::string_view bytes) { platform::WriteOutput(bytes); });
    int error = 0;
    if (platform::FlushOutput(error)) return true;
    Complain("standard output", platform::SystemReason(error));
    return false;
  }
  // A failure to begin and a failure to finish share the complaint at the end, with the reason
  // read from save.failure. The outcome of single writes is not looked at in the callback:
  // FinishSafeSave has the last word on whether the file was made.
  platform::SafeSave save;
  if (platform::BeginSafeSave(save, output)) {
    lexicon::WriteDictionary(words, order,
                             [&](std::string_view bytes) { platform::SafeSaveWrite(save, bytes); });
    if (platform::FinishSafeSave(save)) return true;
  }
  Complain(output, "cannot write: " + save.failure);
  return false;
}

// Silent for a count of zero, so callers need no test of their own. A count of 2 with "digits"
// prints "wordwarden-dict: left out 2 lines holding digits".
void ReportLeftOutLines(std::size_t count, std::string_view why) {
  if (count)
    platform::PrintToStandardError(std::string(Program) + ": left out " +
                                   Counted(count, "line holding", "lines holding") + " " +
                                   std::string(why) + "\n");
}

void ReportLeftOut(const lexicon::WordListCounts& counts) {
  ReportLeftOutLines(counts.digits, "digits");
  ReportLeftOutLines(counts.blanks, "blanks");
  ReportLeftOutLines(counts.hyphens, "hyphens");
  ReportLeftOutLines(counts.invalidUtf8, "bytes that are no UTF-8 character");
  // What counts as a foreign character depends on the word rule in force, so the wording follows
  // the same ToolWordRule() that the gathering was given.
  ReportLeftOutLines(counts.otherBytes, tools::ToolWordRule().kind == engine::WordRuleKind::Unicode
                                            ? "characters other than letters, marks and "
                                              "apostrophes between letters"
                                            : "bytes other than letters A..Z, a..z and "
                                              "apostrophes between them");
  // This count is of words, not of lines holding something, so it has a sentence of its own
  // instead of going through ReportLeftOutLines.
  if (counts.tooLong)
    platform::PrintToStandardError(std::string(Program) + ": left out " +
                                   Counted(counts.tooLong, "word", "words") +
                                   " longer than 80 bytes\n");
}

// The words of the lists, and of also (one a line).
int MakeDictionary(const std::vector<std::string>& lists, const std::string& output,
                   lexicon::ListEncoding encoding, std::string_view also = {}) {
  // One store and one set of counts serve all the lists and the extra lines, so the report and the
  // dictionary cover them together.
  lexicon::GatheredWords words;
  lexicon::WordListCounts counts;
  for (const std::string& list : lists) {
    // The first list that fails ends the run. Nothing has been written by then, so an existing
    // output file is left as it was.
    if (platform::Outcome failure =
            lexicon::GatherList(list, tools::ToolWordRule(), words, counts, encoding)) {
      tools::Complain(Program, *failure);
      return ExitTrouble;
    }
  }
  // The extra lines go through the same word rule and add to the same counts; without the argument
  // the text is empty.
  lexicon::GatherLines(also, tools::ToolWordRule(), words, counts);
  std::vector<std::uint32_t> order = lexicon::SortedWords(words);
  // Reported before the writing, so the user learns what was left out even if the output then
  // fails. The number of words is printed after a successful write, since it tells that the
  // dictionary was made.
  ReportLeftOut(counts);
  if (!WriteOutputDictionary(output, words, order)) return ExitTrouble;
  platform::PrintToStandardError(std::string(Program) + ": " +
                                 Counted(order.size(), "word", "words") + "\n");
  return ExitValid;
}

// Where the Debian word lists are; WORDWARDEN_WORD_LISTS stands in for them (in tests).
std::string WordListFolder() {
  // A variable that is set but empty counts as unset, and the Debian folder is used.
  const char* folder = std::getenv("WORDWARDEN_WORD_LISTS");
  return folder && folder[0] ? folder : std::string(lexicon::DebianWordListFolder);
}

// Checks the tag, the installed list and the user's folder in that order, each with a complaint of
// its own, and then leaves the work to MakeDictionary. The tag must be one FindLanguageList knows
// before it becomes part of the output's file name.
int MakeLanguageDictionary(const std::string& tag) {
  const lexicon::LanguageList* list = lexicon::FindLanguageList(tag);
  if (!list) {
    Complain(tag, "no word list known for this language; known: " + lexicon::KnownLanguageTags());
    return ExitTrouble;
  }
  std::string path = lexicon::WordListPath(*list, WordListFolder());
  // Only a missing file, or a path whose folder is no folder, earns the advice to install the
  // package. Any other reason falls through to MakeDictionary, which complains with the actual
  // failure if the list cannot be gathered.
  if (int error = platform::NotRegularFileReason(path); error == ENOENT || error == ENOTDIR) {
    Complain(tag, "the word list " + path +
                      " is not installed; install it with: sudo apt-get install " +
                      std::string(list->package));
    return ExitTrouble;
  }
  // Two strings are declared here: the folder, and the reason MakeFolders fills in when it fails.
  std::string folder = lexicon::UserDictionaryFolder(), failure;
  if (folder.empty()) {
    Complain(tag, "no data folder: neither XDG_DATA_HOME nor HOME is set");
    return ExitTrouble;
  }
  // The folder has to exist before MakeDictionary opens its output inside it; on a new account it
  // may not.
  if (!platform::MakeFolders(folder, failure)) {
    Complain(folder, "cannot make the folder: " + failure);
    return ExitTrouble;
  }
  // The tag "fr" gives fr.DAT in the user's folder, the file that the advice to use -d fr below
  // refers to.
  std::string output = folder + "/" + tag + ".DAT";
  // UTF-8, as Debian ships them.
  int made = MakeDictionary({path}, output, lexicon::ListEncoding::Utf8, list->elisions);
  // The hint follows success alone; after a failure MakeDictionary has already complained, and its
  // status is passed on unchanged.
  if (made == ExitValid)
    platform::PrintToStandardError(std::string(Program) + ": made " + platform::Printable(output) +
                                   " from " + path + "; use it with -d " + tag + "\n");
  return made;
}

// Three outcomes with three statuses: the file could not be read, it was read and has a fault, or
// it is valid.
int CheckDictionary(const std::string& name) {
  platform::Result<lexicon::DictionaryCheck> checked = lexicon::CheckDictionary(name);
  if (!checked) {
    tools::Complain(Program, checked.Error());
    return ExitTrouble;
  }
  // An empty fault means a valid dictionary. The lines field serves both outcomes: with a fault it
  // is printed as the line number in the form NAME:LINE: FAULT, otherwise as the count of lines.
  if (!checked->fault.empty()) {
    platform::PrintToStandardError(platform::Printable(name) + ":" +
                                   std::to_string(checked->lines) + ": " + checked->fault + "\n");
    return ExitFaults;
  }
  std::printf("%s: valid, %s\n", platform::Printable(name).c_str(),
              Counted(checked->lines, "line", "lines").c_str());
  return ExitValid;
}

// ---- The command line ----

enum OptionId : int {
  // Options with a short form take its letter as their number, so -o and --output arrive at the
  // same case. Those with a long form alone start at 256, above any character code, and cannot
  // collide with a letter.
  OutputOption = 'o',
  HelpOption = 'h',
  VersionOption = 256,
  MergeOption,
  CheckOption,
  LanguageOption,
  Latin1Option
};

// The null flag in each entry makes getopt_long return the entry's last field, an OptionId. The
// entry of zeros must stay last, as it is where the search of the table ends.
const option LongOptions[] = {
    {"output", required_argument, nullptr, OutputOption},
    {"merge", no_argument, nullptr, MergeOption},
    {"check", no_argument, nullptr, CheckOption},
    {"language", required_argument, nullptr, LanguageOption},
    {"latin1", no_argument, nullptr, Latin1Option},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

// What the command line asked for. After ParseDictOptions returns true without help or version,
// either language is set and stands alone, or names holds the inputs: exactly one for --check, one
// or more for --merge, one otherwise.
struct DictOptions {
  bool merge = false, check = false, help = false, version = false, latin1 = false;
  // Tells an -o that was given, even with an empty value, from an output named as the second plain
  // argument, which does not set it.
  bool hasOutput = false;
  std::string output;
  std::string language;  // --language: the dictionary of this tag, made in the user's folder
  std::vector<std::string> names;
};

// Reads the options first and judges their combination afterwards, so their order on the command
// line does not matter. On false, error holds the message for Run to print.
bool ParseDictOptions(int argc, char** argv, DictOptions& options, std::string& error) {
  // Keeps getopt_long from printing messages of its own; the leading colon in ":o:h" makes it
  // return ':' for a missing value, apart from the '?' of an unknown option.
  opterr = 0;
  for (;;) {
    int id = getopt_long(argc, argv, ":o:h", LongOptions, nullptr);
    if (id == -1) break;
    switch (id) {
      case OutputOption:
        options.hasOutput = true;
        options.output = optarg;
        break;
      case MergeOption:
        options.merge = true;
        break;
      case CheckOption:
        options.check = true;
        break;
      case LanguageOption:
        options.language = optarg;
        break;
      case Latin1Option:
        options.latin1 = true;
        break;
      case HelpOption:
        options.help = true;
        break;
      case VersionOption:
        options.version = true;
        break;
      case ':':
        error = "option '" + std::string(argv[optind - 1]) + "' needs a value";
        return false;
      default:
        // For an unknown short option getopt_long leaves its letter in optopt; for an unknown long
        // one optopt is 0 and the text is taken from the argument just passed.
        error = optopt ? "invalid option -- '" + std::string(1, char(optopt)) + "'"
                       : "unrecognized option '" + std::string(argv[optind - 1]) + "'";
        return false;
    }
  }
  // getopt_long normally moves plain arguments behind the options, so the names are what stands
  // from optind on, even when options were written after them.
  options.names.assign(argv + optind, argv + argc);
  // Help and version win over any combination that would be refused below, so asking for help
  // never fails for want of a name.
  if (options.help || options.version) return true;
  if (!options.language.empty()) {
    if (options.check || options.merge || options.hasOutput || !options.names.empty()) {
      error = "--language takes a language tag alone";
      return false;
    }
    return true;
  }
  if (options.check && (options.merge || options.hasOutput || options.names.size() != 1)) {
    error = "--check takes one dictionary";
    return false;
  }
  // The short form WORDLIST OUTPUT: of the names "words.txt my.dat" the last becomes the output
  // and one list remains. With --merge or -o both names would stay lists.
  if (!options.check && !options.merge && !options.hasOutput && options.names.size() == 2) {
    options.output = options.names.back();
    options.names.pop_back();
  }
  // Runs after the two-name form has given up its output, so a count above one here means several
  // lists: three plain names, or two together with -o.
  if (options.names.empty() || (!options.check && !options.merge && options.names.size() > 1)) {
    error = options.names.empty() ? "no word list named" : "several word lists need --merge";
    return false;
  }
  if (options.hasOutput && options.output.empty()) {
    error = "empty output name";
    return false;
  }
  return true;
}

// Parses, then goes to one of the four jobs; the parser has already refused contradictory
// requests, so the order of the tests below decides nothing between --check and --language.
int Run(int argc, char** argv) {
  DictOptions options;
  std::string error;
  if (!ParseDictOptions(argc, argv, options, error)) {
    platform::PrintToStandardError(std::string(Program) + ": " + error + "\nTry '" +
                                   std::string(Program) + " --help' for more information.\n");
    return ExitTrouble;
  }
  if (options.help || options.version) {
    platform::WriteOutput(options.help ? std::string(Usage)
                                       : std::string(Program) + " (Wordwarden) " +
                                             wordwarden::Version + "\n");
    // The help text has reached its reader only once the flush succeeds, so a closed or full
    // output gives ExitTrouble here as well.
    int failure = 0;
    return platform::FlushOutput(failure) ? ExitValid : ExitTrouble;
  }
  if (options.check) return CheckDictionary(options.names.front());
  if (!options.language.empty()) return MakeLanguageDictionary(options.language);
  return MakeDictionary(
      options.names, options.output,
      options.latin1 ? lexicon::ListEncoding::Latin1 : lexicon::ListEncoding::Utf8);
}

}  // namespace

// Memory grows with the word list, so running out of it is an expected end: it gets a message and
// ExitTrouble instead of an abort by an uncaught exception.
int main(int argc, char** argv) {
  try {
    tools::ToolWordRule();  // the locale read once, before any word is found
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    platform::PrintToStandardError(std::string(Program) +
                                   ": out of memory: the word list is too large for the memory "
                                   "this program may use\n");
    return ExitTrouble;
  }
}
