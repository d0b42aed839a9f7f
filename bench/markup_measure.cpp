// Measures the markup filters on files Debian installs, or in text mode on the files named:
// MB/s of CheckedRanges against a loop that only splits the same bytes into words. Prints
// figures; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace {

namespace fs = std::filesystem;

// Times the markup filters and prints megabytes per second beside a plain word count as the
// baseline. With file names on the command line, each file is measured by itself in text mode;
// with none, installed files of four kinds are gathered and every listed mode runs over each kind.
// Texts are read and unpacked into memory before timing starts, so disk and gzip stay out of the
// figures.
constexpr std::size_t SampleBytes = 32 * 1024 * 1024;  // per input kind
constexpr int Rounds = 5;                              // the fastest round counts
constexpr double Megabyte = 1024.0 * 1024.0;

struct Input {
  const char* name;
  const char* root;
  std::vector<std::string> suffixes;
};

// A .gz file is unpacked through a gzip process and its output collected; other files are read as
// they are. A plain file that cannot be opened gives an empty text.
std::string ReadWhole(const fs::path& path) {
  if (path.extension() != ".gz") {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string text;
  std::string command = "gzip -dc '" + path.string() + "' 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The files of a kind, one text each, up to SampleBytes in all.
std::vector<std::string> Sample(const Input& input) {
  std::vector<fs::path> paths;
  std::error_code error;
  // With an error_code the walk ends on a failed step instead of throwing, and a missing root
  // gives an empty sample.
  for (fs::recursive_directory_iterator it(input.root, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    // No name matches two suffixes of the same kind, so no path is taken twice: "a.md.gz" does not
    // end in ".md".
    for (const std::string& suffix : input.suffixes)
      if (name.ends_with(suffix) && it->is_regular_file(error)) paths.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the choice of files under the size limit
  // repeatable.
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  std::size_t total = 0;
  for (const fs::path& path : paths) {
    // The limit is tested before each read, so the last file is kept whole and the total may pass
    // SampleBytes.
    if (total >= SampleBytes) break;
    texts.push_back(ReadWhole(path));
    total += texts.back().size();
  }
  return texts;
}

// Runs work over all texts once a round and divides their joint size by the round's time: 32 MB in
// 0.25 s is 128 MB/s. work must return a number, which is summed so that its result is used. With
// no texts the answer is 0.
template <typename Work>
double BestMegabytesPerSecond(const std::vector<std::string>& texts, Work work) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  double best = 0;
  for (int round = 0; round < Rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::size_t sink = 0;
    for (const std::string& text : texts) sink += work(text);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (sink == 1) std::puts("");  // keeps the work from being optimized away
    best = std::max(best, bytes / Megabyte / took.count());
  }
  return best;
}

std::size_t CountWords(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
    // Adds one only where a word begins, so "don't stop" counts 2; an apostrophe standing alone
    // also counts.
    words += letter && !inWord;
    inWord = letter;
  }
  return words;
}

void MeasureText(const std::vector<std::string>& texts) {
  std::printf("  %-10s %8.0f MB/s\n", "words",
              BestMegabytesPerSecond(texts, [](const std::string& t) { return CountWords(t); }));
  std::printf("  %-10s %8.0f MB/s\n", "text",
              BestMegabytesPerSecond(texts, [](const std::string& t) {
                return markup::CheckedRanges(markup::Mode::Text, t).size();
              }));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::vector<std::string> texts = {ReadWhole(argv[i])};
    std::printf("%s: %.1f MB\n", argv[i], texts[0].size() / Megabyte);
    MeasureText(texts);
  }
  // Named files replace the installed samples; the two are not measured in one run.
  if (argc > 1) return 0;
  const Input inputs[] = {
      {"markdown", "/usr/share/doc", {".md", ".md.gz"}},
      {"html", "/usr/share/doc", {".html", ".htm"}},
      {"man", "/usr/share/man/man1", {".gz"}},
      {"tex", "/usr/share", {".tex", ".sty", ".tex.gz"}},
  };
  // Each mode also runs on kinds it was not made for, so the figures show how a filter's speed
  // depends on the text it meets.
  const markup::Mode modes[] = {markup::Mode::Text, markup::Mode::Markdown, markup::Mode::Html,
                                markup::Mode::Tex,  markup::Mode::Email,    markup::Mode::Nroff};
  for (const Input& input : inputs) {
    std::vector<std::string> texts = Sample(input);
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    std::printf("%s: %zu files, %.1f MB\n", input.name, texts.size(), bytes / Megabyte);
    std::printf("  %-10s %8.0f MB/s\n", "words",
                BestMegabytesPerSecond(texts, [](const std::string& t) { return CountWords(t); }));
    for (markup::Mode mode : modes) {
      double speed = BestMegabytesPerSecond(
          texts, [mode](const std::string& t) { return markup::CheckedRanges(mode, t).size(); });
      std::printf("  %-10s %8.0f MB/s\n", std::string(markup::ModeName(mode)).c_str(), speed);
    }
  }
}
