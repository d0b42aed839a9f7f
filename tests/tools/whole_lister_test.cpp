// The lister's default mode held to the plain reference: every occurrence of every word the
// dictionary lacks, in document order, with its place, for documents within the interactive
// check's limits (where the engine itself must agree) and far beyond them.
#include "tools/whole_lister.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_set.h"
#include "engine/word_rule.h"
#include "platform/pc/failure.h"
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
                      std::size_t blockSize, std::size_t pendingBudget,
                      const engine::WordRule& rule = engine::ByteWordRule,
                      std::optional<markup::Mode> mode = markup::Mode::None,
                      std::size_t threads = 1, std::size_t partSize = tools::PartSize,
                      std::size_t partHeld = tools::PartHeldCapacity, bool vectorSplitter = true) {
  std::optional<testing_support::WholeListingRun> run =
      testing_support::ListWholeInMemory(documents, dictionary, blockSize, pendingBudget, rule,
                                         mode, threads, partSize, partHeld, vectorSplitter);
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
// occurrences that fill within a part, rounds while parts are being listed.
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
      // More threads than cores, parts of a few lines, rounds and full stores while many parts
      // are being listed and many wait to be merged.
      {120000, 16, 200, 3000, 24},
  };
  std::mt19937 random(23);
  for (const Case& c : cases) {
    std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
    std::string first = RandomDocument(random, c.bytes), second = RandomDocument(random, 5000);
    std::string a = Put("a.txt", first), b = Put("b.txt", second);
    std::string expected =
        reference::GnuLines(a, first, reference::WholeUnknown(first, dictionary)) +
        reference::GnuLines(b, second, reference::WholeUnknown(second, dictionary));
    EXPECT_EQ(
        ListWhole({a, b}, dictionary, tools::InputBlockSize, c.pendingBudget, engine::ByteWordRule,
                  markup::Mode::None, c.threads, c.partSize, c.partHeld),
        expected)
        << c.bytes << " bytes, " << c.threads << " threads, parts of " << c.partSize;
  }
}

// An empty document meets no word and sizes no store: the documents after it, within one part
// or in many, in one stream or in parts, list what they list without it.
TEST_F(WholeListerTest, DocumentsAfterAnEmptyOneListWhatTheyListAlone) {
  std::mt19937 random(53);
  std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
  std::string small = RandomDocument(random, 3000), large = RandomDocument(random, 200000);
  std::string empty = Put("e.txt", ""), a = Put("a.txt", small), b = Put("b.txt", large);
  std::string expected = reference::GnuLines(a, small, reference::WholeUnknown(small, dictionary)) +
                         reference::GnuLines(b, large, reference::WholeUnknown(large, dictionary));
  constexpr std::size_t PartSize = 4096;  // the small document within one part, the large in many
  for (std::size_t threads : {std::size_t{1}, std::size_t{4}})
    EXPECT_EQ(
        ListWhole({empty, a, empty, b}, dictionary, tools::InputBlockSize, tools::PendingBudget,
                  engine::ByteWordRule, markup::Mode::None, threads, PartSize),
        expected)
        << threads << " threads";
}

// Text streams in blocks cut after a blank, so an address is never cut: at any block size it
// lists what the filter of the whole document leaves, and a markup mode, read whole, does too.
TEST_F(WholeListerTest, TextListsWhatTheWholeDocumentsFilterLeavesAtAnyBlockSize) {
  std::mt19937 random(5);
  static const std::string pieces[] = {"http://a.org/abc ", "user@abc.de ",       "/usr/bin/abc ",
                                       "www.bad.com ",      "see(http://x.de/e)", "\n"};
  std::string document = RandomDocument(random, 20000);
  for (std::size_t at = 0; at < document.size(); at += 1 + random() % 200)
    document.insert(at, pieces[random() % std::size(pieces)]);
  std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
  std::string path = Put("a.txt", document);
  std::string whole = ListWhole({path}, dictionary, 1 << 20, tools::PendingBudget,
                                engine::ByteWordRule, markup::Mode::Text);
  ASSERT_NE(whole, ListWhole({path}, dictionary, 1 << 20, tools::PendingBudget));
  for (std::size_t blockSize : {7u, 64u, 300u, 5000u})
    EXPECT_EQ(
        ListWhole({path}, dictionary, blockSize, 512, engine::ByteWordRule, markup::Mode::Text),
        whole)
        << blockSize;
  std::string markdown = Put("a.md", document);
  EXPECT_EQ(ListWhole({markdown}, dictionary, 64, 512, engine::ByteWordRule, std::nullopt),
            ListWhole({markdown}, dictionary, 1 << 20, tools::PendingBudget, engine::ByteWordRule,
                      markup::Mode::Markdown));
  EXPECT_EQ(ListWhole({path}, dictionary, 64, 512, engine::ByteWordRule, std::nullopt), whole)
      << "auto: .txt is text";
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

namespace {

// Words of accented letters, combining marks and both apostrophes, ASCII ones in long runs,
// between blanks, punctuation, digits and bytes that are no UTF-8.
std::string RandomUnicodeDocument(std::mt19937& random, std::size_t bytes) {
  static const std::string letters[] = {
      "a", "b", "E", "'", "\xE2\x80\x99", "\xC3\xA9", "\xC3\x89", "e\xCC\x81", "\xC3\x9F"};
  static const std::string separators[] = {" ", "\n", ".", "7", "\xE9", "\xC2\xA0", "''", "-"};
  std::string document;
  while (document.size() < bytes) {
    std::size_t length = 1 + random() % 4;
    bool ascii = random() % 3 == 0;  // whole blocks of ASCII take the lister's fast path
    // A run past the recorded length, of letters alone: what an apostrophe does beyond the
    // 254th byte of a run is left to the run's cut.
    bool longRun = random() % 300 == 0;
    if (longRun) length = 75 + random() % 200;
    for (std::size_t i = 0; i < length; ++i)
      document += letters[random() % (longRun ? 3 : ascii ? 4 : std::size(letters))];
    document += separators[random() % (ascii ? 4 : std::size(separators))];
  }
  return document;
}

// Stretches of ASCII words (some longer than a slot's head) between blanks, apostrophes and
// punctuation outside ASCII, which the vector splitter takes whole, between stretches of the
// document above, which send it back to the rule's own splitter.
std::string MostlyPlainDocument(std::mt19937& random, std::size_t bytes) {
  static const char letters[] = "abcdeABCDE";
  static const std::string separators[] = {" ",  "\n",           ". ",       "'",
                                           "''", "\xE2\x80\x9C", "\xC2\xA0", "\xE2\x80\x99"};
  std::string document;
  while (document.size() < bytes) {
    for (std::size_t end = document.size() + 2000; document.size() < end;) {
      std::size_t length = 1 + random() % (random() % 10 == 0 ? 24 : 6);
      for (std::size_t i = 0; i < length; ++i) document += letters[random() % (sizeof letters - 1)];
      document += separators[random() % std::size(separators)];
    }
    document += RandomUnicodeDocument(random, 200);
  }
  return document;
}

// The lines of the dictionary, and whether it knows a compared text, whole or by an elision.
struct KnownTexts {
  std::set<std::string> lines;
  bool Knows(std::string_view text) const {
    if (lines.count(std::string(text))) return true;
    std::optional<lexicon::Elision> parts = lexicon::ElisionOf(text);
    return parts && lines.count(std::string(parts->head)) && Knows(parts->rest);
  }
};

// Under the ASCII and Unicode rules, in blocks of any size, by the vector splitter (where the
// processor has it) and by the portable one: every word the rule finds (whole, with the
// engine's WordSpans) whose compared text the dictionary lacks, whole and elided.
TEST_F(WholeListerTest, TheInnerRulesListWhatTheRulesWordsAreUnknown) {
  std::mt19937 random(5);
  for (const engine::WordRule* rule : {&engine::UnicodeWordRule, &engine::AsciiWordRule}) {
    for (auto [blockSize, vector] :
         {std::pair{std::size_t{7}, true}, std::pair{std::size_t{64}, true},
          std::pair{tools::InputBlockSize, true}, std::pair{std::size_t{64}, false},
          std::pair{tools::InputBlockSize, false}}) {
      std::string document =
          RandomUnicodeDocument(random, 20000) + MostlyPlainDocument(random, 20000);
      KnownTexts known;
      std::vector<engine::WordSpan> spans = engine::WordSpans(*rule, document);
      for (const engine::WordSpan& span : spans)
        if (random() % 2)
          known.lines.insert(engine::ComparedText(*rule, document.substr(span.start, span.length)));
      known.lines.insert("A'");
      known.lines.insert("\xC3\x89'");
      std::string dictionary;
      for (const std::string& line : known.lines) dictionary += line + "\r\n";
      std::vector<reference::WholeOccurrence> unknown;
      for (const engine::WordSpan& span : spans) {
        std::string word = document.substr(span.start, span.length);
        if (!known.Knows(engine::ComparedText(*rule, word)))
          unknown.push_back({span.start, engine::RecordedWordLength(span.length)});
      }
      std::string path = Put("doc.txt", document), dictionaryPath = Put("DICT.DAT", dictionary);
      EXPECT_EQ(ListWhole({path}, dictionaryPath, blockSize, tools::PendingBudget, *rule,
                          markup::Mode::None, 1, tools::PartSize, tools::PartHeldCapacity, vector),
                reference::GnuLines(path, document, unknown))
          << (rule == &engine::UnicodeWordRule ? "Unicode" : "ASCII") << " in blocks of "
          << blockSize << (vector ? "" : ", portable splitter");
    }
  }
}

// In parts listed by several threads, under each rule, what one thread lists: every word and
// text (parts end at line ends, which no word and no address crosses); a markup mode, which
// needs its document whole, is listed in one stream whatever the threads.
TEST_F(WholeListerTest, InPartsEachRuleAndModeListsWhatOneThreadLists) {
  std::mt19937 random(31);
  static const std::string pieces[] = {"http://a.org/abc ", "user@\xC3\xA9t\xC3\xA9.de ",
                                       "/usr/bin/abc\n",    "www.bad.com ",
                                       "`code` ",           "<b>x</b>\n"};
  const engine::WordRule* rules[] = {&engine::ByteWordRule, &engine::AsciiWordRule,
                                     &engine::UnicodeWordRule};
  const std::optional<markup::Mode> modes[] = {markup::Mode::None, markup::Mode::Text,
                                               markup::Mode::Markdown, markup::Mode::Html};
  std::string document = RandomUnicodeDocument(random, 300000);
  for (std::size_t at = 0; at < document.size(); at += 1 + random() % 300)
    document.insert(at, pieces[random() % std::size(pieces)]);
  std::string dictionary = Put("DICT.DAT", RandomDictionary(random));
  std::string path = Put("a.txt", document), other = Put("b.txt", RandomDocument(random, 3000));
  for (const engine::WordRule* rule : rules)
    for (const std::optional<markup::Mode>& mode : modes) {
      std::string one =
          ListWhole({path, other}, dictionary, tools::InputBlockSize, 4096, *rule, mode);
      for (std::size_t partSize : {std::size_t{300}, std::size_t{4096}, std::size_t{64 * 1024}})
        EXPECT_EQ(ListWhole({path, other}, dictionary, tools::InputBlockSize, 4096, *rule, mode, 4,
                            partSize, 64),
                  one)
            << static_cast<int>(rule->kind) << " rule, mode " << static_cast<int>(*mode)
            << ", parts of " << partSize;
    }
}

// Words of letters the dictionary's words lack, most met once, some of a few met again and
// again, with a word of the dictionary now and then; separated by blanks or line ends.
std::string DistinctWordsDocument(std::mt19937& random, std::size_t bytes, const char* separators,
                                  const std::string& dictionary) {
  std::vector<std::string> known;
  for (std::size_t at = 0, end; (end = dictionary.find("\r\n", at)) != std::string::npos;
       at = end + 2)
    known.push_back(dictionary.substr(at, end - at));
  std::string document;
  while (document.size() < bytes) {
    if (random() % 5 == 0) {
      document += known[random() % known.size()];
    } else if (random() % 4 == 0) {
      document += std::string("rstuvw").substr(random() % 6) + "rst";
    } else {
      for (std::size_t n = 4 + random() % 8; n > 0; --n) document += "fghijklmnopq"[random() % 12];
    }
    document += separators[random() % std::strlen(separators)];
  }
  return document;
}

// Addresses and paths, which text leaves out, now and then in a document.
std::string WithAddresses(std::mt19937& random, std::string document) {
  static const std::string pieces[] = {"http://a.org/abc ", "user@abc.de ",       "/usr/bin/abc ",
                                       "www.bad.com ",      "see(http://x.de/e)", "\n"};
  for (std::size_t at = 0; at < document.size(); at += 1 + random() % 200)
    document.insert(at, pieces[random() % std::size(pieces)]);
  return document;
}

struct Budgets {
  std::size_t table = tools::TableBudget, pending = tools::PendingBudget;
  std::size_t partSize = tools::PartSize, partHeld = tools::PartHeldCapacity;
  std::size_t partWritten = tools::PartWrittenCapacity, block = tools::InputBlockSize;
};

std::string ListWithBudgets(const std::vector<std::string>& documents,
                            const std::string& dictionary, const engine::WordRule& rule,
                            markup::Mode mode, tools::OutputForm form, bool suggest,
                            std::size_t threads, const Budgets& budgets) {
  lexicon::DictionarySet dictionaries;
  EXPECT_FALSE(dictionaries.Open({dictionary}));
  tools::WholeListing listing;
  listing.rule = &rule;
  listing.markup = mode;
  listing.form = form;
  listing.threads = threads;
  listing.tableBudget = budgets.table;
  listing.pendingBudget = budgets.pending;
  listing.partSize = budgets.partSize;
  listing.partHeldCapacity = budgets.partHeld;
  listing.partWrittenCapacity = budgets.partWritten;
  listing.blockSize = budgets.block;
  if (suggest)
    listing.suggest = [](std::string_view word) -> platform::Result<std::string> {
      return "<" + std::string(word.substr(0, 2)) + ">";
    };
  std::string out;
  listing.write = [&](std::string_view lines) { out += lines; };
  bool complained = false;
  tools::ListWholeInputs(documents, listing, dictionaries,
                         [&](const platform::Failure&) { complained = true; });
  EXPECT_FALSE(complained);
  return out;
}

// Budgets so small that the table of distinct words is decided and emptied every few words
// (parts listed with it finding their words again), a part stops after a few occurrences or
// lines, and rounds come often: the lines the default budgets list, for inputs of every shape
// and several documents, in one stream and in parts, in every form.
TEST_F(WholeListerTest, TinyBudgetsListWhatTheDefaultBudgetsList) {
  std::mt19937 random(41);
  std::string known = RandomDictionary(random);
  std::string dictionary = Put("DICT.DAT", known);
  struct Shape {
    const char* what;
    std::string document;
    const engine::WordRule* rule = &engine::ByteWordRule;
  };
  const Shape shapes[] = {
      {"nearly all distinct, a line each", DistinctWordsDocument(random, 120000, "\n", known)},
      {"nearly all distinct, no line end", DistinctWordsDocument(random, 60000, " \t", known)},
      {"repeated, mixed known and unknown", RandomDocument(random, 150000)},
      {"repeated, then nearly all distinct, then repeated",
       RandomDocument(random, 60000) + DistinctWordsDocument(random, 80000, "\n", known) +
           RandomDocument(random, 20000)},
      {"under the Unicode rule", RandomUnicodeDocument(random, 80000), &engine::UnicodeWordRule},
      {"with addresses", WithAddresses(random, RandomDocument(random, 100000))},
  };
  const Budgets tiny[] = {
      {1, 64, 4096, 8, 16, 512},            // the table emptied after every batch
      {300000, 2000, 1000, 40, 300, 4096},  // now and then
      {600000, 2000, 1000, 40, 300, 4096},
      {600000, 2000, 64 * 1024, 4096, 1 << 16, 4096},  // large parts that stop
  };
  const tools::OutputForm forms[] = {tools::OutputForm::Words, tools::OutputForm::Positions,
                                     tools::OutputForm::Gnu};
  for (const Shape& shape : shapes) {
    std::string path = Put("a.txt", shape.document);
    std::string other = Put("b.txt", DistinctWordsDocument(random, 3000, " \n", known));
    std::vector<std::string> documents = {path, other, path};
    for (markup::Mode mode : {markup::Mode::None, markup::Mode::Text})
      for (tools::OutputForm form : forms)
        for (bool suggest : {false, true}) {
          if (suggest && form != tools::OutputForm::Gnu) continue;
          std::string expected =
              ListWithBudgets(documents, dictionary, *shape.rule, mode, form, suggest, 1, {});
          EXPECT_NE(expected, "") << shape.what;
          for (std::size_t threads : {std::size_t{1}, std::size_t{4}})
            for (const Budgets& budgets : tiny)
              EXPECT_EQ(ListWithBudgets(documents, dictionary, *shape.rule, mode, form, suggest,
                                        threads, budgets),
                        expected)
                  << shape.what << ", mode " << static_cast<int>(mode) << ", form "
                  << static_cast<int>(form) << (suggest ? ", suggestions" : "") << ", " << threads
                  << " threads, table budget " << budgets.table;
        }
  }
}

// A document read whole by a markup filter, large enough that stores reserved for all of it
// would exceed the table's budget, of a few distinct words: decided in as few rounds as when it
// is read by blocks (before, every batch of its words was a round, each a dictionary walk).
TEST_F(WholeListerTest, ALargeDocumentReadWholeHasNoMoreRoundsThanReadByBlocks) {
  std::string dictionary = Put("DICT.DAT", "ALPHA\r\nBETA\r\nGAMMA\r\n");
  std::string document;
  for (int line = 0; document.size() < 3 * 1024 * 1024; ++line)
    document += line % 1000 == 0 ? "Alpha qqq.\n" : "Alpha beta gamma.\n";
  std::string path = Put("large.txt", document);
  auto roundsIn = [&](markup::Mode mode) -> std::size_t {
    std::optional<testing_support::WholeListingRun> run =
        testing_support::ListWholeInMemory({path}, dictionary, tools::InputBlockSize,
                                           tools::PendingBudget, engine::ByteWordRule, mode);
    EXPECT_TRUE(run) << markup::ModeName(mode);
    return run ? run->result.rounds : 0;
  };
  const std::size_t byBlocks = roundsIn(markup::Mode::None);
  EXPECT_GE(byBlocks, 1u);
  EXPECT_LE(byBlocks, 2u);  // one when the held occurrences fill their budget, one at the end
  for (markup::Mode mode : {markup::Mode::Markdown, markup::Mode::Html, markup::Mode::Tex,
                            markup::Mode::Nroff, markup::Mode::Email})
    EXPECT_EQ(roundsIn(mode), byBlocks) << markup::ModeName(mode);
}

}  // namespace
