// The lister's default mode held to the plain reference: every occurrence of every word the
// dictionary lacks, in document order, with its place, for documents within the interactive
// check's limits (where the engine itself must agree) and far beyond them.
#include "tools/whole_lister.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/document.h"
#include "reference_engine.h"
#include "support/whole_listing.h"

namespace {

namespace fs = std::filesystem;

class WholeListerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ww-whole-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }

  fs::path dir;
};

// Words of a few letters, so that they repeat, with the cases mixed; now and then a run past
// the 80 or the 254 bytes; between them blanks, line ends, digits, Ctrl-Z and other bytes.
std::string RandomDocument(std::mt19937& random, std::size_t bytes) {
  static const char letters[] = "abcdeABCDE'";
  static const std::string separators[] = {" ", " ", "\r\n", "\n",       "\r",
                                           ".", "7", "\x1A", "\xC3\xA9", "-"};
  std::string document;
  while (document.size() < bytes) {
    std::size_t length = 1 + random() % 4;
    if (random() % 200 == 0) length = 75 + random() % 200;
    for (std::size_t i = 0; i < length; ++i) document += letters[random() % (sizeof letters - 1)];
    document += separators[random() % std::size(separators)];
  }
  return document;
}

// Upper-case words of the same letters, ascending, CR LF lines: about half the words known.
std::string RandomDictionary(std::mt19937& random) {
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) {
    std::string word;
    for (std::size_t n = 1 + random() % 4; n > 0; --n) word += "ABCDE'"[random() % 6];
    words.push_back(word);
  }
  std::sort(words.begin(), words.end());
  std::string dictionary;
  for (const std::string& word : words) dictionary += word + "\r\n";
  return dictionary;
}

std::string ListWhole(const std::vector<std::string>& documents, const std::string& dictionary,
                      std::size_t blockSize, std::size_t pendingBudget, std::size_t threads = 1,
                      std::size_t partSize = tools::PartSize,
                      std::size_t partHeld = tools::PartHeldCapacity) {
  std::optional<testing_support::WholeListingRun> run = testing_support::ListWholeInMemory(
      documents, dictionary, blockSize, pendingBudget, threads, partSize, partHeld);
  EXPECT_TRUE(run.has_value());
  if (!run) return {};
  const std::string& out = run->out;
  const tools::ListingResult& result = run->result;
  EXPECT_FALSE(result.trouble);
  EXPECT_EQ(result.anyUnknown, !out.empty());
  return out;
}

TEST_F(WholeListerTest, ListsWhatThePlainReferenceListsAtAnySize) {
  struct Case {
    std::size_t bytes, blockSize, pendingBudget;
  };
  const Case cases[] = {
      {300, 7, tools::PendingBudget},  // blocks smaller than words
      {5000, 64, 512},                 // many rounds of lookups
      {60000, tools::InputBlockSize, tools::PendingBudget},
      {300000, 1000, 20000},  // beyond the 64000 bytes and 8000 words
      {600000, tools::InputBlockSize, tools::PendingBudget},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
    std::string first = RandomDocument(random, c.bytes), second = RandomDocument(random, 100);
    std::string a = Put("a.txt", first), b = Put("b.txt", second);
    std::string expected =
        reference::GnuLines(a, first, reference::WholeUnknown(first, dictionary)) +
        reference::GnuLines(b, second, reference::WholeUnknown(second, dictionary));
    EXPECT_EQ(ListWhole({a, b}, dictionary, c.blockSize, c.pendingBudget), expected)
        << c.bytes << " bytes in blocks of " << c.blockSize;
  }
}

// In parts listed by several threads, the same lines as in one stream: parts smaller than
// some lines (which then go on in one stream), CR LF cut between parts, stores of held
// occurrences that fill within a part, rounds between the parts of a wave.
TEST_F(WholeListerTest, InPartsListsWhatOneStreamLists) {
  struct Case {
    std::size_t bytes, threads, partSize, pendingBudget;
    std::size_t partHeld = tools::PartHeldCapacity;
  };
  const Case cases[] = {
      {3000, 2, 16, tools::PendingBudget},  // lines longer than parts
      {20000, 3, 64, 512},
      {50000, 4, 300, tools::PendingBudget},
      {200000, 5, 1000, 20000},
      {400000, 8, 4096, tools::PendingBudget},
      {300000, 6, 2000, 8000, 40},  // parts whose held occurrences fill their store
      {1500000, 7, 64 * 1024, 1 << 16},
  };
  std::mt19937 random(23);
  for (const Case& c : cases) {
    std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
    std::string first = RandomDocument(random, c.bytes), second = RandomDocument(random, 5000);
    std::string a = Put("a.txt", first), b = Put("b.txt", second);
    std::string expected =
        reference::GnuLines(a, first, reference::WholeUnknown(first, dictionary)) +
        reference::GnuLines(b, second, reference::WholeUnknown(second, dictionary));
    EXPECT_EQ(ListWhole({a, b}, dictionary, tools::InputBlockSize, c.pendingBudget, c.threads,
                        c.partSize, c.partHeld),
              expected)
        << c.bytes << " bytes, " << c.threads << " threads, parts of " << c.partSize;
  }
}

// Within the screen's limits, with no Ctrl-Z after the first byte and at most 100 unknown
// occurrences, the engine's own check finds the very same occurrences.
TEST_F(WholeListerTest, WithinTheScreensLimitsTheEngineAgrees) {
  std::mt19937 random(8);
  int compared = 0;
  for (int round = 0; round < 200 && compared < 20; ++round) {
    std::string document = RandomDocument(random, 200 + random() % 2000);
    document.erase(std::remove(document.begin() + 1, document.end(), '\x1A'), document.end());
    std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
    std::string path = Put("doc.txt", document);
    platform::TextFile file, dictionaryFile;
    ASSERT_TRUE(platform::OpenRead(file, path));
    ASSERT_TRUE(platform::OpenRead(dictionaryFile, dictionary));
    reference::Load load = reference::LoadFile(file);
    reference::Scan scan = reference::ScanFile(dictionaryFile, load);
    platform::Close(file);
    platform::Close(dictionaryFile);
    if (load.tooManyWords || scan.tooManyUnknown) continue;
    ++compared;
    std::vector<reference::WholeOccurrence> screen;
    for (engine::Position start : scan.unknown) {
      std::size_t end = start;
      while (end < document.size() &&
             engine::IsWordLetter(engine::ByteWordRule, std::uint8_t(document[end])))
        ++end;
      screen.push_back({start, std::min<std::size_t>(end - start, engine::WordLengthLimit)});
    }
    EXPECT_EQ(ListWhole({path}, dictionary, tools::InputBlockSize, tools::PendingBudget),
              reference::GnuLines(path, document, screen));
  }
  EXPECT_EQ(compared, 20);
}

}  // namespace
