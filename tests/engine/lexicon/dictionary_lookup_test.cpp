// Binary search on the dictionary file answers as a walk over all its lines would.
#include "engine/lexicon/dictionary_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lines as the scan reads them: to CR (one LF after it belongs to the line end), up to the
// first Ctrl-Z, each cut to 80 bytes; empty lines left out.
std::vector<std::string> LinesAsTheScanReadsThem(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string_view rest(bytes);
  // Without a Ctrl-Z, find gives npos, and substr clamps that to the end, so the whole text stays.
  rest = rest.substr(0, rest.find('\x1A'));
  while (!rest.empty()) {
    std::size_t end = rest.find('\r');
    // The cut shortens just the stored line: 85 bytes before a CR are kept as 80, and the other 5
    // are still skipped with the line below. A missing CR gives npos, which min turns into 80.
    std::string line(rest.substr(0, std::min<std::size_t>(end, 80)));
    if (!line.empty()) lines.push_back(line);
    // This has to come before the removal: npos + 1 wraps to 0, so nothing would be removed and
    // the loop would not end.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
  }
  return lines;
}

// Thousands of three-letter words, so that the file is many search blocks long.
std::vector<std::string> ManyWords() {
  std::vector<std::string> words;
  // 16 first letters, 16 second and 6 third (A, D, G, J, M, P) give 1536 words, each 5 bytes long
  // with its CR LF.
  for (char a = 'A'; a <= 'P'; ++a)
    for (char b = 'A'; b <= 'P'; ++b)
      for (char c = 'A'; c <= 'P'; c += 3) words.push_back({a, b, c});
  for (const char* extra : {"CAT", "CAT'S", "CATS", "CATALOGUE", "ZEBRA", "A", "PPPPPP"})
    words.push_back(extra);
  // The search needs its lines in byte order, in which the apostrophe comes before the letters:
  // CAT, CAT'S, CATALOGUE, CATS.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// The last line gets its end too, so a case that wants an open last line adds one itself.
std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// Words on both sides of every line: the lines, their prefixes and one-letter changes.
std::vector<std::string> Questions(const std::vector<std::string>& lines) {
  std::vector<std::string> words{"", "'", "AAAAAA", "ZZZZZZ", "CA", "CATALOG", "CATZ", "ZEBRAS"};
  // Every seventh line gives four questions. ABD gives ABD, its start AB (3 / 2 + 1 = 2 letters),
  // ABDQ and ABE.
  for (std::size_t k = 0; k < lines.size(); k += 7) {
    const std::string& line = lines[k];
    words.push_back(line);
    words.push_back(line.substr(0, line.size() / 2 + 1));
    words.push_back(line + "Q");
    std::string changed = line;
    // Z steps back to A, so that the changed word stays within the capital letters. back() needs a
    // line that is not empty, which every line of ManyWords is.
    changed.back() = changed.back() == 'Z' ? 'A' : static_cast<char>(changed.back() + 1);
    words.push_back(changed);
  }
  std::erase(words, "");
  // Both lookups take their words ascending. A one-letter line such as A is its own prefix, so
  // duplicates do arise and go here.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// Each case writes one shape of file, then asks the file search and the in-memory search the same
// words. The list for the second comes from the plain walk above, so the two must agree on whether
// a word is there and on how much of it some line shares.
TEST(DictionaryLookupTest, FileSearchAnswersAsTheWholeListWould) {
  std::vector<std::string> many = ManyWords();
  std::vector<std::string> withEmpty;
  for (std::size_t k = 0; k < many.size(); ++k) {
    withEmpty.push_back(many[k]);
    // An empty line follows words 0, 97, 194 and so on up to 1455, so a search can land on or
    // beside one. The lines are then no longer in order if the empty ones are counted, and both
    // sides must pass over them.
    if (k % 97 == 0) withEmpty.push_back("");
  }
  std::vector<std::string> withLongLine = many;
  // HH and 20000 Qs sort after HHP and before HIA, just where HHQ would go, so the list stays
  // ascending with the long line in it.
  withLongLine.insert(std::lower_bound(withLongLine.begin(), withLongLine.end(), "HHQ"),
                      "HH" + std::string(20000, 'Q'));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In the Ctrl-Z case byte 6000 falls right after the letters MGP, so MGP is the last line,
  // without a line end, and the words behind it must not be found. With LF ends the whole file is
  // one line, compared by its first 80 bytes.
  const Case cases[] = {
      {"CR LF line ends", Joined(many, "\r\n")},
      {"CR line ends", Joined(many, "\r")},
      {"empty lines among the words", Joined(withEmpty, "\r\n")},
      {"nothing after a Ctrl-Z", Joined(many, "\r\n").insert(6000, "\x1A")},
      {"a line far longer than a search block", Joined(withLongLine, "\r\n")},
      {"LF line ends read as one line", Joined(many, "\n")},
      {"a last line without its line end", Joined(many, "\r\n") + "ZZZ"},
      {"empty", ""},
  };
  // The process id keeps test runs going on at the same time out of each other's file.
  fs::path file = fs::temp_directory_path() / ("ww-lookup-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so all bytes are in the file
    // before it is opened for the search.
    std::ofstream(file, std::ios::binary) << c.bytes;
    lexicon::SortedDictionary dictionary;
    platform::Outcome failure = lexicon::OpenSortedDictionary(dictionary, file.string());
    ASSERT_FALSE(failure) << failure->Reason();
    std::vector<std::string> lines = LinesAsTheScanReadsThem(c.bytes);
    // The questions come from the full list and not from the case's lines, so even the empty file
    // is asked about every word.
    std::vector<std::string> words = Questions(many);
    std::vector<lexicon::Probe> fromFile, fromList;
    ASSERT_FALSE(lexicon::LookUpSorted(dictionary, words, fromFile)) << c.what;
    lexicon::LookUpSorted(lines, words, fromList);
    // Probe k answers word k in both lists.
    for (std::size_t k = 0; k < words.size(); ++k) {
      EXPECT_EQ(fromFile[k].found, fromList[k].found) << c.what << ": " << words[k];
      EXPECT_EQ(fromFile[k].sharedPrefix, fromList[k].sharedPrefix) << c.what << ": " << words[k];
    }
    // Closed before the next turn writes new bytes under the same name.
    lexicon::CloseSortedDictionary(dictionary);
  }
  fs::remove(file);
}

TEST(DictionaryLookupTest, InMemoryListsKnowTheirWordsAndTheirPrefixes) {
  std::vector<std::string> list{"CAT", "CATS", "DOG"};
  std::vector<std::string> words{"CA", "CAT", "CATALOG", "DOE", "DOG", "EEL"};
  std::vector<lexicon::Probe> probes;
  lexicon::LookUpSorted(list, words, probes);
  const bool found[] = {false, true, false, false, true, false};
  // The length of the longest start a word shares with some line: CATALOG shares CAT, DOE shares
  // DO with DOG, and EEL shares nothing. CA shares both its letters and is still not found.
  const std::size_t shared[] = {2, 3, 3, 2, 3, 0};
  for (std::size_t k = 0; k < words.size(); ++k) {
    EXPECT_EQ(probes[k].found, found[k]) << words[k];
    EXPECT_EQ(probes[k].sharedPrefix, shared[k]) << words[k];
  }
  lexicon::InsertSorted(list, "BAT");
  // CAT is in the list already and must not go in twice, while BAT goes in at the front.
  lexicon::InsertSorted(list, "CAT");
  EXPECT_EQ(list, (std::vector<std::string>{"BAT", "CAT", "CATS", "DOG"}));
}

TEST(DictionaryLookupTest, OnlyRegularReadableFilesOpen) {
  lexicon::SortedDictionary dictionary;
  platform::Outcome failure = lexicon::OpenSortedDictionary(dictionary, "/no/such/DICT.DAT");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Reason(), "");
  // A directory exists and still has to be refused, with a reason to show.
  failure = lexicon::OpenSortedDictionary(dictionary, fs::temp_directory_path().string());
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Reason(), "");
}

}  // namespace
