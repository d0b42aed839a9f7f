// wordwarden-dict: makes a dictionary the scan can use from word lists and dictionaries, or
// checks that a file is one (upper case, CR LF line ends, ascending, lines of at most 80
// bytes). Inputs are read as streams; only the words of a dictionary being made are held.
#include <getopt.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.h"
#include "engine/word_table.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/standard_streams.h"
#include "tools/messages.h"
#include "version.h"

namespace {

constexpr int ExitValid = 0, ExitFaults = 1, ExitTrouble = 2;
constexpr std::string_view Program = "wordwarden-dict";
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::size_t ShownLineLimit = 40;  // bytes of a line quoted in a fault

constexpr std::string_view Usage =
    "Usage: wordwarden-dict WORDLIST [OUTPUT]\n"
    "  or:  wordwarden-dict --merge LIST... [-o OUTPUT]\n"
    "  or:  wordwarden-dict --check DICTIONARY\n"
    "Make a dictionary for wordwarden of the words of a word list, or of several word lists\n"
    "and dictionaries, to OUTPUT or standard output; or name the first fault of a dictionary.\n"
    "A name - is standard input.\n"
    "\n"
    "      --merge            every name is a list to take words from\n"
    "  -o, --output=OUTPUT    write the dictionary to OUTPUT\n"
    "      --check            check DICTIONARY: exit 0 valid, 1 faults, 2 cannot read\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n";

void Complain(std::string_view name, std::string_view reason) {
  tools::Complain(Program, name, reason);
}

// "1 word", "2 words": the count and the noun that agrees with it.
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// ---- Reading a stream in blocks ----

// Calls take(bytes) for each block of the named input; false after a complaint.
template <typename Take>
bool ReadBlocks(const std::string& name, Take take) {
  platform::InputStream input;
  if (!platform::OpenInput(input, name)) {
    Complain(name, platform::SystemReason(input.error));
    return false;
  }
  bool read = platform::ReadInputBlocks(input, ReadChunk, take);
  if (!read) Complain(name, platform::SystemReason(input.error));
  platform::CloseInput(input);
  return read;
}

// ---- Making a dictionary ----

struct WordListCounts {
  std::size_t otherBytes = 0;  // lines holding bytes no document word can hold
  std::size_t tooLong = 0;     // lines over the 80 bytes the scan compares
};

// The words gathered, one after another in one text, with where each starts.
struct GatheredWords {
  std::string text;
  std::vector<std::uint32_t> starts;
  std::vector<std::uint8_t> lengths;
  std::string_view Word(std::size_t k) const { return {text.data() + starts[k], lengths[k]}; }
};

// One line of a word list, its line end removed.
void TakeListLine(std::string_view line, GatheredWords& words, WordListCounts& counts) {
  if (line.empty()) return;
  if (line.size() > engine::WordTextCapacity) {
    ++counts.tooLong;
    return;
  }
  std::size_t start = words.text.size();
  for (char c : line) {
    auto byte = static_cast<std::uint8_t>(c);
    if (!engine::IsWordLetter(byte)) {
      ++counts.otherBytes;
      words.text.resize(start);
      return;
    }
    words.text.push_back(static_cast<char>(engine::UpperCase(byte)));
  }
  words.starts.push_back(static_cast<std::uint32_t>(start));
  words.lengths.push_back(static_cast<std::uint8_t>(line.size()));
}

// Lines end at LF, with or without a CR before it. A line too long to be a word is counted
// without being kept whole.
bool GatherList(const std::string& name, GatheredWords& words, WordListCounts& counts) {
  std::string line;
  bool lineTooLong = false;
  auto finishLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineTooLong)
      ++counts.tooLong;
    else
      TakeListLine(line, words, counts);
    line.clear();
    lineTooLong = false;
  };
  bool read = ReadBlocks(name, [&](std::string_view block) {
    while (!block.empty()) {
      std::size_t end = block.find('\n');
      std::string_view part = block.substr(0, end);
      if (!lineTooLong) line.append(part);
      if (line.size() > engine::WordTextCapacity + 1) {
        lineTooLong = true;
        line.clear();
      }
      if (end == std::string_view::npos) break;
      block.remove_prefix(end + 1);
      finishLine();
    }
    return true;
  });
  if (read && (!line.empty() || lineTooLong)) finishLine();
  return read;
}

// The words in the string order, each once.
std::vector<std::uint32_t> SortedWords(const GatheredWords& words) {
  std::vector<std::uint32_t> order(words.starts.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return engine::TextLess(words.Word(a), words.Word(b));
  });
  order.erase(
      std::unique(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return words.Word(a) == words.Word(b); }),
      order.end());
  return order;
}

// Writes each word with CR LF through write; false when output failed.
template <typename Write>
void WriteWords(const GatheredWords& words, const std::vector<std::uint32_t>& order, Write write) {
  std::string block;
  for (std::uint32_t k : order) {
    block += words.Word(k);
    block += "\r\n";
    if (block.size() >= ReadChunk) {
      write(block);
      block.clear();
    }
  }
  write(block);
}

bool WriteDictionary(const std::string& output, const GatheredWords& words,
                     const std::vector<std::uint32_t>& order) {
  if (output.empty()) {
    WriteWords(words, order, [](std::string_view bytes) { platform::WriteOutput(bytes); });
    int error = 0;
    if (platform::FlushOutput(error)) return true;
    Complain("standard output", platform::SystemReason(error));
    return false;
  }
  platform::SafeSave save;
  if (platform::BeginSafeSave(save, output)) {
    WriteWords(words, order, [&](std::string_view bytes) { platform::SafeSaveWrite(save, bytes); });
    if (platform::FinishSafeSave(save)) return true;
  }
  Complain(output, "cannot write: " + save.failure);
  return false;
}

void ReportLeftOut(const WordListCounts& counts) {
  if (counts.otherBytes)
    platform::PrintToStandardError(std::string(Program) + ": left out " +
                                   Counted(counts.otherBytes, "line holding", "lines holding") +
                                   " bytes other than letters A..Z, a..z and the apostrophe\n");
  if (counts.tooLong)
    platform::PrintToStandardError(std::string(Program) + ": left out " +
                                   Counted(counts.tooLong, "word", "words") +
                                   " longer than 80 bytes\n");
}

int MakeDictionary(const std::vector<std::string>& lists, const std::string& output) {
  GatheredWords words;
  WordListCounts counts;
  for (const std::string& list : lists)
    if (!GatherList(list, words, counts)) return ExitTrouble;
  std::vector<std::uint32_t> order = SortedWords(words);
  ReportLeftOut(counts);
  if (!WriteDictionary(output, words, order)) return ExitTrouble;
  platform::PrintToStandardError(std::string(Program) + ": " +
                                 Counted(order.size(), "word", "words") + "\n");
  return ExitValid;
}

// ---- Checking a dictionary ----

bool HasLowerCase(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The line as the scan reads it, up to its CR: its first bytes, enough to judge it.
struct ScannedLine {
  std::string bytes;  // at most WordTextCapacity + 1
  std::size_t length = 0;
  bool hasLf = false;
};

// The first fault of the line, or empty. Empty lines do no harm, so order is judged against
// the last line that was not empty.
std::string LineFault(const ScannedLine& line, std::string_view previous) {
  if (line.hasLf) return "LF without CR before it (the scan reads on to the next CR)";
  if (line.length > engine::WordTextCapacity)
    return "line of " + std::to_string(line.length) + " bytes, over 80";
  if (HasLowerCase(line.bytes))
    return "lower case in \"" + platform::Printable(line.bytes, ShownLineLimit) + "\"";
  if (!line.bytes.empty() && engine::TextLess(line.bytes, previous))
    return "out of order: \"" + platform::Printable(line.bytes, ShownLineLimit) + "\" after \"" +
           platform::Printable(previous, ShownLineLimit) + "\"";
  return {};
}

// Reads the dictionary as the scan does: lines end at CR, one LF after it belongs to the line
// end, the first Ctrl-Z ends it.
class DictionaryChecker {
 public:
  explicit DictionaryChecker(const std::string& name) : name_(name) {}

  // False once a fault is found or the text has ended.
  bool Take(std::string_view block) {
    for (char c : block) {
      if (static_cast<std::uint8_t>(c) == platform::CtrlZ) {
        ended_ = true;
        break;
      }
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = false;
      if (c == '\r') {
        afterCr_ = true;
        if (!EndLine()) return false;
        continue;
      }
      open_ = true;
      ++line_.length;
      if (c == '\n') {
        // The first fault a line can have: no need to read on to its end.
        line_.hasLf = true;
        return EndLine();
      }
      if (line_.bytes.size() <= engine::WordTextCapacity) line_.bytes.push_back(c);
    }
    return !ended_;
  }
  // After the last block; the exit code.
  int Finish() {
    if (fault_.empty() && open_) EndLine();
    if (!fault_.empty()) {
      platform::PrintToStandardError(platform::Printable(name_) + ":" +
                                     std::to_string(lineNumber_) + ": " + fault_ + "\n");
      return ExitFaults;
    }
    std::printf("%s: valid, %s\n", platform::Printable(name_).c_str(),
                Counted(lineNumber_, "line", "lines").c_str());
    return ExitValid;
  }

 private:
  bool EndLine() {
    ++lineNumber_;
    fault_ = LineFault(line_, previous_);
    if (!fault_.empty()) return false;
    if (!line_.bytes.empty()) previous_ = line_.bytes;
    line_ = {};
    open_ = false;
    return true;
  }

  std::string name_;
  ScannedLine line_;
  std::string previous_, fault_;
  std::size_t lineNumber_ = 0;
  bool afterCr_ = false, open_ = false, ended_ = false;
};

int CheckDictionary(const std::string& name) {
  DictionaryChecker checker(name);
  if (!ReadBlocks(name, [&](std::string_view block) { return checker.Take(block); }))
    return ExitTrouble;
  return checker.Finish();
}

// ---- The command line ----

enum OptionId : int {
  OutputOption = 'o',
  HelpOption = 'h',
  VersionOption = 256,
  MergeOption,
  CheckOption
};

const option LongOptions[] = {
    {"output", required_argument, nullptr, OutputOption},
    {"merge", no_argument, nullptr, MergeOption},
    {"check", no_argument, nullptr, CheckOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

struct DictOptions {
  bool merge = false, check = false, help = false, version = false;
  bool hasOutput = false;
  std::string output;
  std::vector<std::string> names;
};

bool ParseDictOptions(int argc, char** argv, DictOptions& options, std::string& error) {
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
        error = optopt ? "invalid option -- '" + std::string(1, char(optopt)) + "'"
                       : "unrecognized option '" + std::string(argv[optind - 1]) + "'";
        return false;
    }
  }
  options.names.assign(argv + optind, argv + argc);
  if (options.help || options.version) return true;
  if (options.check && (options.merge || options.hasOutput || options.names.size() != 1)) {
    error = "--check takes one dictionary";
    return false;
  }
  if (!options.check && !options.merge && !options.hasOutput && options.names.size() == 2) {
    options.output = options.names.back();
    options.names.pop_back();
  }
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
    int failure = 0;
    return platform::FlushOutput(failure) ? ExitValid : ExitTrouble;
  }
  if (options.check) return CheckDictionary(options.names.front());
  return MakeDictionary(options.names, options.output);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    platform::PrintToStandardError(std::string(Program) +
                                   ": out of memory: the word list is too large for the memory "
                                   "this program may use\n");
    return ExitTrouble;
  }
}
