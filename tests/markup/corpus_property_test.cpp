// On the marked-up files Debian installs (READMEs, HTML pages, manual pages, LaTeX sources),
// every mode gives ascending, disjoint ranges inside the text that never cut a UTF-8 character
// and hold no web address, and the address filter keeps what the byte-by-byte one keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "address_filter_reference.h"
#include "markup/markup.h"
#include "markup/url_filter.h"
#include "support/character_starts.h"

namespace markup {
namespace {

namespace fs = std::filesystem;

// Enough of each kind to meet its odd corners, small enough for a quick run: files are taken
// at an even stride through the sorted list until about this many (compressed) bytes.
constexpr std::uintmax_t CorpusBytesPerKind = 2 * 1024 * 1024;
// The size of one read from gzip's pipe, not a limit on the text, which grows by as many reads as
// it takes.
constexpr std::size_t ReadChunk = 64 * 1024;

// The name ends up in the test's name, where GoogleTest takes only letters, digits and
// underscores. The suffixes are matched against the end of the file name, dot included.
struct CorpusKind {
  const char* name;
  const char* root;
  std::vector<std::string> suffixes;
};

// Compressed forms need their own entry: "README.md.gz" does not end with ".md".
const CorpusKind Kinds[] = {
    {"markdown", "/usr/share/doc", {".md", ".md.gz", ".markdown"}},
    {"html", "/usr/share/doc", {".html", ".htm", ".xhtml", ".html.gz"}},
    {"man", "/usr/share/man", {".gz"}},
    {"tex", "/usr/share", {".tex", ".sty", ".ltx", ".tex.gz"}},
};

std::ostream& operator<<(std::ostream& out, const CorpusKind& kind) {
  return out << kind.name;
}

bool EndsWithAny(const std::string& name, const std::vector<std::string>& suffixes) {
  for (const std::string& suffix : suffixes)
    if (name.ends_with(suffix)) return true;
  return false;
}

// Walks the whole tree under the root, then thins the list by size. A root that does not exist
// sets the error code, the loop never starts, and the empty result makes the tests skip.
std::vector<fs::path> KindFiles(const CorpusKind& kind) {
  std::vector<fs::path> all;
  std::error_code error;
  auto options = fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator it(kind.root, options, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file(error) && EndsWithAny(it->path().filename().string(), kind.suffixes))
      all.push_back(it->path());
  // A directory walk has no set order; sorting makes the same installed files give the same choice
  // on each run.
  std::sort(all.begin(), all.end());
  std::uintmax_t total = 0;
  for (const fs::path& path : all) total += fs::file_size(path, error);
  // With 20 MiB in all the stride is 10, so every tenth file is taken. Below 4 MiB it is 1 and all
  // are taken; without the lower bound of 1 a small total would give 0 and the loop below would
  // never advance.
  std::size_t stride = std::max<std::uintmax_t>(1, total / CorpusBytesPerKind);
  std::vector<fs::path> chosen;
  for (std::size_t i = 0; i < all.size(); i += stride) chosen.push_back(all[i]);
  return chosen;
}

// A file that cannot be opened, or a pipe that cannot be started, gives an empty text rather than
// an error.
std::string ReadWhole(const fs::path& path) {
  if (path.extension() != ".gz") {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string command = "gzip -dc '" + path.string() + "' 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[ReadChunk];
    // Appending by count keeps zero bytes, which a C string would end at.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The faults of the ranges of one text, empty when there are none.
std::string RangeFault(std::string_view text, const std::vector<Range>& ranges, Mode mode) {
  // Looked up at r.end too, which may equal text.size(), so it needs an entry for the place after
  // the last byte.
  std::vector<bool> starts = testing_support::CharacterStarts(text);
  std::size_t previousEnd = 0;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    Range r = ranges[i];
    std::string where = "range " + std::to_string(i) + " [" + std::to_string(r.start) + ", " +
                        std::to_string(r.end) + ")";
    // These two checks come first because the later ones index `starts` and cut the text with the
    // same bounds.
    if (r.start >= r.end) return where + " is empty or reversed";
    if (r.end > text.size()) return where + " ends past the text";
    // Ranges that merely touch are a fault as well: [3,5) after [0,3) fails, as at least one byte
    // must lie between them. The first range has no predecessor and may start at 0.
    if (i > 0 && r.start <= previousEnd) return where + " is not after the previous one";
    if (!starts[r.start] || !starts[r.end]) return where + " cuts a UTF-8 character";
    std::string_view inside = text.substr(r.start, r.end - r.start);
    if (mode != Mode::None && (inside.find("https://") != std::string_view::npos ||
                               inside.find("http://") != std::string_view::npos))
      return where + " holds a web address";
    previousEnd = r.end;
  }
  return {};
}

class Corpus : public testing::TestWithParam<CorpusKind> {};

TEST_P(Corpus, EveryModeGivesSoundRanges) {
  std::vector<fs::path> files = KindFiles(GetParam());
  if (files.empty()) GTEST_SKIP() << "no " << GetParam().name << " files installed";
  for (const fs::path& path : files) {
    std::string text = ReadWhole(path);
    // Every file goes through all these modes whatever its kind, so a manual page is also read as
    // HTML.
    for (Mode mode : {Mode::None, Mode::Text, Mode::Markdown, Mode::Html, Mode::Tex, Mode::Email,
                      Mode::Nroff}) {
      std::string fault = RangeFault(text, CheckedRanges(mode, text), mode);
      EXPECT_EQ(fault, "") << path << " as " << ModeName(mode);
    }
  }
}

TEST_P(Corpus, AddressFilterKeepsWhatTheByteByByteOneKeeps) {
  std::vector<fs::path> files = KindFiles(GetParam());
  if (files.empty()) GTEST_SKIP() << "no " << GetParam().name << " files installed";
  for (const fs::path& path : files) {
    std::string text = ReadWhole(path);
    std::vector<Range> fast, plain;
    KeepWithoutAddresses(text, {0, text.size()}, fast);
    reference::KeepWithoutAddressesByteByByte(text, {0, text.size()}, plain);
    // Compares the whole lists but prints only the path, not the ranges.
    EXPECT_TRUE(fast == plain) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(DebianFiles, Corpus, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<CorpusKind>& info) {
                           // Names each run after its kind, as in "/markdown", in place of a
                           // number.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace markup
