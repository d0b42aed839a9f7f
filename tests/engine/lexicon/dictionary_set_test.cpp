// The lister's dictionaries and the sorted dictionaries give their files back when they go, so
// that a process that lists many times keeps its descriptors.
#include "engine/lexicon/dictionary_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"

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

}  // namespace
