// The lister and the pipe on marked-up files Debian installs (Markdown READMEs, HTML pages,
// manual page sources): a filter never moves an offset. Every word reported stands at its
// place in the file's own bytes, inside what the mode checks, and every word the mode checks
// is reported once (a dictionary of one word knows almost none).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/markup_ranges.h"
#include "engine/word_rule.h"
#include "markup/markup.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t FilesPerKind = 12;
constexpr std::size_t MaxFileBytes = 400 * 1024;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Output(const std::string& command, const std::string& input = {}) {
  fs::path in = fs::temp_directory_path() / ("ww-corpus-in-" + std::to_string(::getpid()));
  std::ofstream(in, std::ios::binary) << input;
  std::string out;
  if (FILE* pipe = ::popen((command + " < '" + in.string() + "'").c_str(), "r")) {
    char bytes[65536];
    for (std::size_t got; (got = std::fread(bytes, 1, sizeof bytes, pipe)) > 0;)
      out.append(bytes, got);
    ::pclose(pipe);
  }
  fs::remove(in);
  return out;
}

// A seeded sample of the files under root whose names end so, of a size worth reading.
std::vector<fs::path> Sample(const fs::path& root, const std::string& ending) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(error) && name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
        it->file_size(error) > 200 && it->file_size(error) < MaxFileBytes)
      found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  std::shuffle(found.begin(), found.end(), std::mt19937(3));
  if (found.size() > FilesPerKind) found.resize(FilesPerKind);
  return found;
}

struct Word {
  std::size_t offset;
  std::string text;
  friend bool operator==(const Word&, const Word&) = default;
};

std::vector<std::size_t> LineStarts(const std::string& text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) starts.push_back(++at);
  return starts;
}

// What the mode checks of the text, as the engine finds it: the reference.
// The words the lister finds in a UTF-8 locale (where it runs here), inside the mode's ranges.
std::vector<Word> Expected(markup::Mode mode, const std::string& text) {
  std::vector<Word> words;
  for (engine::WordSpan span :
       engine::WordSpans(engine::UnicodeWordRule, text, engine::MarkupRanges(mode, text)))
    words.push_back({span.start, text.substr(span.start, span.length)});
  return words;
}

class MarkedUpCorpusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ww-corpus-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "ONE.DAT", std::ios::binary) << "THE\r\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The kinds, each file copied under a name whose extension chooses its mode.
  std::vector<std::pair<fs::path, markup::Mode>> Files() {
    std::vector<std::pair<fs::path, markup::Mode>> files;
    int n = 0;
    auto copy = [&](const std::string& bytes, const std::string& extension, markup::Mode mode) {
      fs::path to = dir / ("f" + std::to_string(++n) + extension);
      std::ofstream(to, std::ios::binary) << bytes;
      files.push_back({to, mode});
    };
    for (const fs::path& path : Sample("/usr/share/doc", ".md"))
      copy(ReadWhole(path), ".md", markup::Mode::Markdown);
    for (const fs::path& path : Sample("/usr/share/doc", ".html"))
      copy(ReadWhole(path), ".html", markup::Mode::Html);
    for (const fs::path& path : Sample("/usr/share/man/man1", ".1.gz"))
      copy(Output("gzip -dc '" + path.string() + "'"), ".1", markup::Mode::Nroff);
    return files;
  }

  fs::path dir;
};

TEST_F(MarkedUpCorpusTest, TheListerReportsEachCheckedWordAtItsPlaceInTheFile) {
  std::vector<std::pair<fs::path, markup::Mode>> files = Files();
  if (files.empty()) GTEST_SKIP() << "no marked-up files installed";
  for (const auto& [path, mode] : files) {
    const std::string text = ReadWhole(path);
    const std::vector<std::size_t> starts = LineStarts(text);
    std::string out = Output("LC_ALL=C.UTF-8 " + std::string(WW_LIST_TOOL) + " -d '" + (dir / "ONE.DAT").string() +
                             "' --positions '" + path.string() + "'");
    std::vector<Word> reported;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string line = out.substr(at, end - at);
      std::size_t colon = line.find(':'), second = line.find(": ");
      std::size_t row = std::stoul(line.substr(0, colon));
      std::size_t column = std::stoul(line.substr(colon + 1, second - colon - 1));
      reported.push_back({starts[row - 1] + column - 1, line.substr(second + 2)});
    }
    std::vector<Word> expected = Expected(mode, text);
    std::erase_if(expected, [](const Word& w) { return engine::ComparedText(engine::UnicodeWordRule, w.text) == "THE";
    });
    for (const Word& word : reported)
      ASSERT_EQ(text.compare(word.offset, word.text.size(), word.text), 0)
          << path << " at " << word.offset << ": " << word.text;
    EXPECT_EQ(reported, expected) << path;
  }
}

// Each line sent as "^LINE" in the mode's own paragraph: every answer's offset (bytes, as the
// C locale counts them) points at its word in the line.
TEST_F(MarkedUpCorpusTest, ThePipesOffsetsPointAtTheWordsOfEachLine) {
  std::vector<std::pair<fs::path, markup::Mode>> files = Files();
  if (files.empty()) GTEST_SKIP() << "no marked-up files installed";
  for (const auto& [path, mode] : files) {
    const std::string text = ReadWhole(path);
    std::vector<std::string> lines;
    std::string input;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back("^" + text.substr(at, end - at));
      input += lines.back() + "\n";
      at = end + 1;
    }
    std::string out =
        Output("LC_ALL=C " + std::string(WW_LIST_TOOL) + " -a -d '" + (dir / "ONE.DAT").string() +
                   "' --mode=" + std::string(markup::ModeName(mode)),
               input);
    std::size_t line = 0, checked = 0;
    std::size_t at = out.find('\n') + 1;  // past the banner
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string answer = out.substr(at, end - at);
      if (answer.empty()) {
        ++line;
        continue;
      }
      if (answer[0] != '&' && answer[0] != '#') continue;
      std::size_t wordEnd = answer.find(' ', 2);
      std::string word = answer.substr(2, wordEnd - 2);
      std::size_t offsetAt = answer[0] == '#' ? wordEnd + 1 : answer.find(' ', wordEnd + 1) + 1;
      std::size_t offset = std::stoul(answer.substr(offsetAt));
      ASSERT_LT(line, lines.size()) << path;
      ASSERT_EQ(lines[line].compare(offset, word.size(), word), 0)
          << path << " line " << line + 1 << " offset " << offset << ": " << word;
      ++checked;
    }
    EXPECT_EQ(line, lines.size()) << path << ": an answer for every line";
    EXPECT_GT(checked + lines.size(), 0u);
  }
}

}  // namespace
