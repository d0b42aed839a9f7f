// The lister's dictionaries and the sorted dictionaries give their files back when they go, so
// that a process that lists many times keeps its descriptors; the lister's lookup finds words
// in any of its dictionaries and lists, whole or by their elided parts, a few or many at once.
#include "engine/lexicon/dictionary_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/personal_list.h"

namespace {

namespace fs = std::filesystem;

constexpr int Rounds = 2000;  // past the usual limit of 1024 descriptors a process has

// The lowest descriptor free: it moves up while descriptors are left open.
int LowestFreeDescriptor() {
  int fd = ::dup(STDERR_FILENO);
  ::close(fd);
  return fd;
}

class DictionaryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("ww-set-" + std::to_string(::getpid()) + ".DAT");
    std::ofstream(path_, std::ios::binary) << "CAT\r\nDOG\r\n";
  }
  void TearDown() override { fs::remove(path_); }
  fs::path path_;
};

TEST_F(DictionaryFilesTest, ADictionarySetClosesItsFilesWhenItGoes) {
  int before = LowestFreeDescriptor();
  for (int round = 0; round < Rounds; ++round) {
    lexicon::DictionarySet dictionaries;
    ASSERT_FALSE(dictionaries.Open({path_.string(), path_.string()})) << round;
    std::vector<bool> known;
    ASSERT_FALSE(dictionaries.LookUp({"CAT", "EEL"}, known)) << round;
    ASSERT_EQ(known, (std::vector<bool>{true, false}));
  }
  EXPECT_EQ(LowestFreeDescriptor(), before);
}

TEST_F(DictionaryFilesTest, ASortedDictionaryClosesItsFileWhenItGoesOrIsMovedOver) {
  int before = LowestFreeDescriptor();
  for (int round = 0; round < Rounds; ++round) {
    lexicon::SortedDictionary first, second;
    ASSERT_FALSE(lexicon::OpenSortedDictionary(first, path_.string())) << round;
    ASSERT_FALSE(lexicon::OpenSortedDictionary(second, path_.string())) << round;
    second = std::move(first);  // second's own file closed, first's taken over
    lexicon::SortedDictionary third(std::move(second));
    std::vector<lexicon::Probe> probes;
    ASSERT_FALSE(lexicon::LookUpSorted(third, {"CAT", "EEL"}, probes)) << round;
    ASSERT_TRUE(probes[0].found);
    ASSERT_FALSE(probes[1].found);
  }
  EXPECT_EQ(LowestFreeDescriptor(), before);
}

class DictionaryLookUpTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::path& path : paths_) fs::remove(path);
  }
  std::string Write(const std::string& name, const std::vector<std::string>& words) {
    fs::path path = fs::temp_directory_path() / ("ww-lookup-" + std::to_string(::getpid()) + name);
    std::ofstream out(path, std::ios::binary);
    for (const std::string& word : words) out << word << "\r\n";
    paths_.push_back(path);
    return path.string();
  }
  std::vector<fs::path> paths_;
};

std::vector<bool> LookUp(lexicon::DictionarySet& dictionaries, std::vector<std::string> keys) {
  std::vector<std::string_view> views(keys.begin(), keys.end());
  std::vector<bool> known;
  EXPECT_FALSE(dictionaries.LookUp(views, known));
  return known;
}

TEST_F(DictionaryLookUpTest, AWordIsKnownByAnyDictionaryOrListWholeOrByItsElidedParts) {
  std::string first = Write("first.DAT", {"AUJOURD'", "CAT", "DOG", "ETE", "HUI", "L'", "QU'"});
  std::string second = Write("second.DAT", {"EEL", "HIVER", "ZEBRA"});
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // ascending
    std::vector<bool> known;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"in the first, the second, the list, none", {"CAT", "EEL", "FOO", "GNU"}, {1, 1, 1, 0}},
      {"beyond both dictionaries' ends", {"ZEBRA", "ZEBRAS", "ZZZ"}, {1, 0, 0}},
      {"by parts from two dictionaries and the list", {"L'ETE", "L'FOO", "L'HIVER"}, {1, 1, 1}},
      {"by parts that are elided again", {"QU'AUJOURD'HUI", "QU'AUJOURD'OUI"}, {1, 0}},
      {"a part unknown", {"D'ETE", "L'GNU"}, {0, 0}},
      {"the parts looked up as words too", {"CAT", "L'", "L'CAT", "L'DOG'S"}, {1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    lexicon::DictionarySet dictionaries;
    ASSERT_FALSE(dictionaries.Open({first, second}));
    dictionaries.AddPersonalList(lexicon::ParsePersonalList("foo\n"));
    EXPECT_EQ(LookUp(dictionaries, c.keys), c.known) << c.what;
  }
  lexicon::DictionarySet whole;
  ASSERT_FALSE(whole.Open({first}));
  whole.SetElides(false);
  EXPECT_EQ(LookUp(whole, {"CAT", "L'", "L'ETE"}), (std::vector<bool>{true, true, false}));
}

// Lines out of order are walked as they come, whatever the words looked up with them: a word
// is known when the first line not below it is the word, as the scan finds it.
TEST_F(DictionaryLookUpTest, LinesOutOfOrderAreWalkedAsTheyCome) {
  std::vector<std::string> lines{"C"};
  lines.insert(lines.end(), 300, "AA");
  lines.push_back("B");
  std::string unordered = Write("unordered.DAT", lines);
  struct Case {
    std::vector<std::string> keys;
    std::vector<bool> known;
  };
  const Case cases[] = {{{"B"}, {false}},
                        {{"AA", "B"}, {false, false}},
                        {{"A", "B", "C"}, {false, false, true}},
                        {{"B'C"}, {false}}};
  for (const Case& c : cases) {
    lexicon::DictionarySet dictionaries;
    ASSERT_FALSE(dictionaries.Open({unordered}));
    EXPECT_EQ(LookUp(dictionaries, c.keys), c.known) << c.keys.front();
  }
}

// A few words or many, against what a set of the dictionaries' words tells.
TEST_F(DictionaryLookUpTest, AFewWordsOrManyAreFoundAsASetOfTheWordsFindsThem) {
  std::mt19937 random(7);
  auto randomWord = [&] {
    std::string word;
    for (std::size_t n = 1 + random() % 9; word.size() < n;) word += "ABCDE'"[random() % 6];
    return word;
  };
  std::set<std::string> firstWords, secondWords;
  while (firstWords.size() < 40000) firstWords.insert(randomWord());
  while (secondWords.size() < 300) secondWords.insert(randomWord());
  std::string first = Write("many.DAT", {firstWords.begin(), firstWords.end()});
  std::string second = Write("few.DAT", {secondWords.begin(), secondWords.end()});
  std::function<bool(std::string_view)> known = [&](std::string_view word) {
    std::string text(word);
    if (firstWords.count(text) || secondWords.count(text)) return true;
    std::optional<lexicon::Elision> parted = lexicon::ElisionOf(word);
    return parted && known(parted->head) && known(parted->rest);
  };
  for (std::size_t count : {1, 5, 60, 3000, 30000}) {
    std::set<std::string> keySet;
    while (keySet.size() < count) keySet.insert(randomWord());
    std::vector<std::string> keys(keySet.begin(), keySet.end());
    std::vector<bool> expected;
    for (const std::string& key : keys) expected.push_back(known(key));
    lexicon::DictionarySet dictionaries;
    ASSERT_FALSE(dictionaries.Open({first, second}));
    EXPECT_EQ(LookUp(dictionaries, keys), expected) << count << " words";
  }
}

}  // namespace
