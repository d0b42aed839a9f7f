// Measures the word rules on installed texts: MB/s of finding words, and of finding them and
// forming their compared text, for English and for UTF-8 texts; for the ASCII and Unicode rules
// also of the lister's block splitter. Prints figures; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/word_rule.h"

namespace {

namespace fs = std::filesystem;

// Times how fast each word rule goes through three sample texts held in memory. Sample joins and
// repeats the installed files, and Measure passes the result to BestMegabytesPerSecond with a
// different piece of work each time: counting words, counting while forming the compared text, and
// for some rules the block splitter. All figures divide by the size of the same text, so the
// columns of a line can be compared directly.
constexpr std::size_t SampleBytes = 10 * 1024 * 1024;  // each text repeated to this size
constexpr int Rounds = 15;                             // the fastest round counts
constexpr double Megabyte = 1024.0 * 1024.0;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files that exist, joined and repeated to SampleBytes.
std::string Sample(const std::vector<fs::path>& paths) {
  std::string once;
  // A missing file is skipped, so a sample of several files is made from those present.
  for (const fs::path& path : paths)
    if (fs::is_regular_file(path)) once += ReadWhole(path);
  // Whole copies are appended, so the text may pass SampleBytes by up to one copy. If no file gave
  // any bytes it stays empty, and Measure reports that instead of timing it.
  std::string text;
  while (!once.empty() && text.size() < SampleBytes) text += once;
  return text;
}

// The value work returns should depend on all it did, since the test of sink is what keeps the
// calls from being dropped.
template <typename Work>
double BestMegabytesPerSecond(const std::string& text, Work work) {
  double best = 0;
  for (int round = 0; round < Rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::size_t sink = work(text);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (sink == 1) std::puts("");  // keeps the work from being optimized away
    best = std::max(best, text.size() / Megabyte / took.count());
  }
  return best;
}

void Measure(const char* name, const std::string& text) {
  // The cast to void lets the message and the return share one statement in a function that
  // returns nothing.
  if (text.empty()) return (void)std::printf("%s: no input found\n", name);
  std::printf("%s: %.1f MB\n", name, text.size() / Megabyte);
  struct Rule {
    const char* name;
    // A reference, so the loop over the table copies only the name and the reference, and the
    // engine's own rule objects are measured.
    const engine::WordRule& rule;
  };
  for (Rule rule : {Rule{"bytes", engine::ByteWordRule}, Rule{"ascii", engine::AsciiWordRule},
                    Rule{"unicode", engine::UnicodeWordRule}}) {
    double find = BestMegabytesPerSecond(text, [&](const std::string& t) {
      std::size_t words = 0;
      engine::ForEachWord(rule.rule, t, engine::WholeText, [&](engine::WordSpan) { ++words; });
      return words;
    });
    double compare = BestMegabytesPerSecond(text, [&](const std::string& t) {
      std::size_t bytes = 0;
      // One buffer serves every word, so no allocation is made here for each of them; each
      // compared text overwrites the one before, and only the sum is kept.
      char into[engine::WordTextCapacity];
      engine::ForEachWord(rule.rule, t, engine::WholeText, [&](engine::WordSpan span) {
        bytes += engine::ComparedTextOf(rule.rule,
                                        std::string_view(t).substr(span.start, span.length), into);
      });
      return bytes;
    });
    std::printf("  %-8s words %7.0f MB/s   words and compared text %7.0f MB/s", rule.name, find,
                compare);
    // The byte rule has no block splitter figure, so its line ends after two columns.
    if (rule.rule.kind != engine::WordRuleKind::Bytes) {
      double block = BestMegabytesPerSecond(text, [&](const std::string& t) {
        std::size_t words = 0;
        engine::ForEachInnerWord(rule.rule, t, 0, t.size(), [&](std::size_t, std::size_t, bool) {
          ++words;
          return true;
        });
        return words;
      });
      std::printf("   block splitter %7.0f MB/s", block);
    }
    std::printf("\n");
  }
}

}  // namespace

// The paths name particular installed editions; where none of a sample's files exists, its line
// says that no input was found and the next sample still runs.
int main() {
  Measure("English (GPL-3)", Sample({"/usr/share/common-licenses/GPL-3"}));
  Measure("French (vim and Emacs tutorials)",
          Sample({"/usr/share/vim/vim90/tutor/tutor.fr.utf-8",
                  "/usr/share/emacs/28.2/etc/tutorials/TUTORIAL.fr"}));
  Measure("Russian, Greek, Korean (vim tutorials)",
          Sample({"/usr/share/vim/vim90/tutor/tutor.ru.utf-8",
                  "/usr/share/vim/vim90/tutor/tutor.el.utf-8",
                  "/usr/share/vim/vim90/tutor/tutor.ko.utf-8"}));
}
