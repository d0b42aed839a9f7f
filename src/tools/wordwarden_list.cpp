// wordwarden-list: the check engine from the command line. Loads, sorts and scans as a check
// does and prints each unknown occurrence in document order, one a line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/dictionary_scan.h"
#include "check/document.h"
#include "check/master_dictionary.h"
#include "check/word_table.h"
#include "platform/dos_files.h"
#include "platform/printable.h"
#include "tools/pipe_mode.h"

namespace {

constexpr int ExitAllKnown = 0, ExitUnknown = 1, ExitTrouble = 2;

constexpr std::string_view Usage =
    "usage: wordwarden-list [--positions] DOCUMENT [DICTIONARY]\n"
    "  Prints each word of DOCUMENT that DICTIONARY lacks, in document order, one a line;\n"
    "  --positions puts LINE:COLUMN: before each. Without DICTIONARY the master dictionary\n"
    "  is used: DICT.DAT in the current directory, else the installed one.\n"
    "  Exit 0 every word known, 1 unknown words listed, 2 a file cannot be opened or the\n"
    "  document has too many words.\n";

struct Options {
  bool positions = false;
  std::string document, dictionary;
};

void Say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> names;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!optionsDone && arg == "--positions") {
      options.positions = true;
    } else if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
      return false;
    } else {
      names.emplace_back(arg);
    }
  }
  if (names.empty() || names.size() > 2) return false;
  options.document = names[0];
  if (names.size() == 2) options.dictionary = names[1];
  return true;
}

bool OpenFiles(const Options& options) {
  if (!check::OpenTextFile(check::Document.DocumentFile, options.document)) {
    Say("wordwarden-list: cannot open " + platform::Printable(options.document) + "\n");
    return false;
  }
  bool opened = options.dictionary.empty()
                    ? check::OpenMasterDictionary(check::Check.DictionaryFile)
                    : check::OpenTextFile(check::Check.DictionaryFile, options.dictionary);
  if (!opened) {
    std::string name(options.dictionary.empty() ? check::MasterDictionaryName
                                                : std::string_view(options.dictionary));
    Say("wordwarden-list: cannot open " + platform::Printable(name) + "\n");
  }
  return opened;
}

// Lines end at LF, at CR LF, or at a CR alone; columns count bytes from 1.
struct TextPlace {
  std::uint32_t line = 1, column = 1;
};

class PlaceCounter {
 public:
  TextPlace PlaceOf(std::uint32_t position) {
    const std::uint8_t* text = check::Document.DocumentBuffer;
    for (; scanned_ < position; ++scanned_) {
      std::uint8_t c = text[scanned_];
      bool crBeforeLf =
          c == '\r' && scanned_ + 1 < check::Document.DocumentLength && text[scanned_ + 1] == '\n';
      if ((c == '\n' || c == '\r') && !crBeforeLf) {
        ++line_;
        lineStart_ = scanned_ + 1;
      }
    }
    return {line_, position - lineStart_ + 1};
  }

 private:
  std::uint32_t scanned_ = 0, line_ = 1, lineStart_ = 0;
};

// The word as it stands in the document: the whole run of word letters from its start.
std::string_view WordAt(std::uint32_t position) {
  const std::uint8_t* text = check::Document.DocumentBuffer;
  std::uint32_t end = position;
  while (end < check::Document.DocumentLength && check::IsWordLetter(text[end])) ++end;
  return {reinterpret_cast<const char*>(text + position), end - position};
}

std::string UnknownWordLines(bool positions) {
  std::string out;
  PlaceCounter places;
  for (std::uint32_t k = 1; k <= check::Check.UnknownCount; ++k) {
    std::uint32_t position = check::Check.UnknownList[k - 1];
    if (positions) {
      TextPlace place = places.PlaceOf(position);
      out += std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
    }
    out += WordAt(position);
    out += '\n';
  }
  return out;
}

int ListUnknownWords(const Options& options) {
  check::LoadResult loaded = check::LoadDocument();
  if (loaded == check::LoadResult::CannotReopen) {
    Say("wordwarden-list: cannot read " + platform::Printable(options.document) + "\n");
    return ExitTrouble;
  }
  if (loaded == check::LoadResult::TooManyWords) {
    Say("wordwarden-list: " + platform::Printable(options.document) +
        ": The document has too many words (more than " + std::to_string(check::WordTableCapacity) +
        ")\n");
    return ExitTrouble;
  }
  bool overflow = check::ScanDictionary() == check::ScanResult::TooManyUnknown;
  std::string out = UnknownWordLines(options.positions);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (overflow)
    Say("wordwarden-list: " + platform::Printable(options.document) +
        ": There were too many unknown words; the first " + std::to_string(check::UnknownCapacity) +
        " in word order are listed\n");
  if (std::fflush(stdout) != 0) return ExitTrouble;
  return check::Check.UnknownCount > 0 ? ExitUnknown : ExitAllKnown;
}

}  // namespace

int main(int argc, char** argv) {
  if (tools::WantsPipeMode(argc, argv)) return tools::RunPipeMode(argc, argv);
  Options options;
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fwrite(Usage.data(), 1, Usage.size(), stdout);
    return ExitAllKnown;
  }
  if (!ParseOptions(argc, argv, options)) {
    Say(Usage);
    return ExitTrouble;
  }
  if (!OpenFiles(options)) return ExitTrouble;
  static std::uint8_t buffer[check::DocumentCapacity];
  check::Document.DocumentBuffer = buffer;
  int code = ListUnknownWords(options);
  platform::Close(check::Check.DictionaryFile);
  platform::Close(check::Document.DocumentFile);
  return code;
}
