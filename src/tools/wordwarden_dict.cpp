// wordwarden-dict: turns any word list into a dictionary the scan can use, or checks that an
// existing dictionary is one (upper case, CR LF line ends, ascending, lines of at most 80 bytes).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document.h"
#include "engine/word_table.h"
#include "platform/dos_files.h"
#include "platform/printable.h"
#include "platform/safe_save.h"

namespace {

constexpr int ExitValid = 0, ExitFaults = 1, ExitCannotRead = 2;
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::size_t ShownLineLimit = 40;  // bytes of a line quoted in a fault

constexpr std::string_view Usage =
    "usage: wordwarden-dict WORDLIST [OUTPUT]\n"
    "         make a dictionary of the word list, to OUTPUT or standard output\n"
    "       wordwarden-dict --check DICTIONARY\n"
    "         name its first fault; exit 0 valid, 1 faults, 2 cannot read\n";

void Say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// ---- Making a dictionary ----

struct WordListCounts {
  std::size_t otherBytes = 0;  // lines holding bytes no document word can hold
  std::size_t tooLong = 0;     // lines over the 80 bytes the scan compares
};

bool ReadWhole(const std::string& name, std::string& bytes) {
  platform::TextFile file;
  if (!platform::OpenRead(file, name)) return false;
  std::vector<std::uint8_t> chunk(ReadChunk);
  for (;;) {
    long got = platform::ReadFileAt(file, bytes.size(), chunk.data(), chunk.size());
    if (got < 0) return false;
    if (got == 0) break;
    bytes.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(got));
  }
  platform::Close(file);
  return true;
}

// One line of the word list as a dictionary word, or empty when it cannot be one.
std::string DictionaryWord(std::string_view line, WordListCounts& counts) {
  std::string word;
  for (char c : line) {
    auto byte = static_cast<std::uint8_t>(c);
    if (!check::IsWordLetter(byte)) {
      ++counts.otherBytes;
      return {};
    }
    word.push_back(static_cast<char>(check::UpperCase(byte)));
  }
  if (word.size() > check::WordTextCapacity) {
    ++counts.tooLong;
    return {};
  }
  return word;
}

// Lines end at LF, with or without a CR before it.
std::vector<std::string> DictionaryWords(std::string_view list, WordListCounts& counts) {
  std::vector<std::string> words;
  while (!list.empty()) {
    std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string word = DictionaryWord(line, counts);
    if (!word.empty()) words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end(), check::TextLess);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::string DictionaryBytes(const std::vector<std::string>& words) {
  std::string bytes;
  for (const std::string& word : words) {
    bytes += word;
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteOutput(const std::string& name, const std::string& bytes) {
  if (name.empty()) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return std::fflush(stdout) == 0 && written;
  }
  platform::SafeSave save;
  if (platform::BeginSafeSave(save, name)) {
    platform::SafeSaveWrite(save, bytes);
    if (platform::FinishSafeSave(save)) return true;
  }
  Say("wordwarden-dict: cannot write " + platform::Printable(name) + ": " + save.failure + "\n");
  return false;
}

void ReportLeftOut(const WordListCounts& counts) {
  if (counts.otherBytes)
    Say("wordwarden-dict: left out " + std::to_string(counts.otherBytes) +
        " lines holding bytes other than letters A..Z, a..z and the apostrophe\n");
  if (counts.tooLong)
    Say("wordwarden-dict: left out " + std::to_string(counts.tooLong) +
        " words longer than 80 bytes\n");
}

int MakeDictionary(const std::string& wordList, const std::string& output) {
  std::string list;
  if (!ReadWhole(wordList, list)) {
    Say("wordwarden-dict: cannot read " + platform::Printable(wordList) + "\n");
    return ExitCannotRead;
  }
  WordListCounts counts;
  std::vector<std::string> words = DictionaryWords(list, counts);
  ReportLeftOut(counts);
  if (!WriteOutput(output, DictionaryBytes(words))) return ExitCannotRead;
  Say("wordwarden-dict: " + std::to_string(words.size()) + " words\n");
  return ExitValid;
}

// ---- Checking a dictionary ----

// The text as the scan sees it: up to the first Ctrl-Z.
std::string_view ScannedText(std::string_view bytes) {
  return bytes.substr(0, bytes.find(static_cast<char>(platform::CtrlZ)));
}

// The next line as the scan reads it, in full: up to CR, which ends it with one LF after it.
std::string_view NextLine(std::string_view& text) {
  std::size_t end = text.find('\r');
  std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
    return line;
  }
  text.remove_prefix(end + 1);
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  return line;
}

bool HasLowerCase(std::string_view line) {
  for (char c : line)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// The first fault of the line, or empty. Empty lines do no harm, so order is judged against
// the last line that was not empty.
std::string LineFault(std::string_view line, std::string_view previous) {
  if (line.find('\n') != std::string_view::npos)
    return "LF without CR before it (the scan reads on to the next CR)";
  if (line.size() > check::WordTextCapacity)
    return "line of " + std::to_string(line.size()) + " bytes, over 80";
  if (HasLowerCase(line))
    return "lower case in \"" + platform::Printable(line, ShownLineLimit) + "\"";
  if (!line.empty() && check::TextLess(line, previous))
    return "out of order: \"" + platform::Printable(line, ShownLineLimit) + "\" after \"" +
           platform::Printable(previous, ShownLineLimit) + "\"";
  return {};
}

int CheckDictionary(const std::string& name) {
  std::string bytes;
  if (!ReadWhole(name, bytes)) {
    Say("wordwarden-dict: cannot read " + platform::Printable(name) + "\n");
    return ExitCannotRead;
  }
  std::string_view text = ScannedText(bytes);
  std::string_view previous;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    std::string_view line = NextLine(text);
    ++lineNumber;
    std::string fault = LineFault(line, previous);
    if (!fault.empty()) {
      Say(platform::Printable(name) + ":" + std::to_string(lineNumber) + ": " + fault + "\n");
      return ExitFaults;
    }
    if (!line.empty()) previous = line;
  }
  std::printf("%s: valid, %zu lines\n", platform::Printable(name).c_str(), lineNumber);
  return ExitValid;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--check") return CheckDictionary(args[1]);
  if (!args.empty() && args.size() <= 2 && args[0] != "--check" && args[0] != "--help")
    return MakeDictionary(args[0], args.size() == 2 ? args[1] : std::string());
  Say(Usage);
  return args.size() == 1 && args[0] == "--help" ? ExitValid : ExitCannotRead;
}
