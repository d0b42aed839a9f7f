// The places the master dictionary is looked for, by where the program lies.
#include "engine/lexicon/master_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string BuildDir = WW_TEST_BUILD_DIR;
const std::string Installed = std::string(WW_TEST_DATA_DIR) + "/DICT.DAT";

TEST(MasterDictionaryTest, ThePlacesFollowTheProgramsOwnFolder) {
  struct Case {
    const char* what;
    std::string programDirectory;
    std::vector<std::string> places;
  };
  // Cut at its last slash, a build folder /src/out gives /src/share/wordwarden/DICT.DAT, a share
  // folder next to the program's own folder.
  const std::string beside = BuildDir.substr(0, BuildDir.rfind('/')) + "/share/wordwarden/DICT.DAT";
  // The order counts, for vectors compare element by element. A program in BuildDir/tests/check
  // gets the share folder next to check first, then the build tree's file. BuildDir with a 2 after
  // it starts with the same characters but is another folder, so the build tree's file is not
  // among its places.
  const Case cases[] = {
      {"installed under a prefix", "/opt/ww/bin", {"/opt/ww/share/wordwarden/DICT.DAT", Installed}},
      {"in the build tree", BuildDir, {beside, BuildDir + "/DICT.DAT", Installed}},
      {"below the build tree",
       BuildDir + "/tests/check",
       {BuildDir + "/tests/share/wordwarden/DICT.DAT", BuildDir + "/DICT.DAT", Installed}},
      {"beside the build tree", BuildDir + "2", {beside, Installed}},
      {"installed at the root", "/bin", {"/share/wordwarden/DICT.DAT", Installed}},
      {"folder unknown", "", {Installed}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lexicon::MasterDictionaryPlacesFor(c.programDirectory), c.places) << c.what;
}

TEST(MasterDictionaryTest, TheDataFolderBesideTheProgramIsNamedOnce) {
  // A program installed at the prefix it was built for finds the same file both ways.
  std::string prefix = std::string(WW_TEST_DATA_DIR);
  // With the tail cut off and /bin added, the share folder beside the program is the installed one
  // again, so two equal places must come out as one.
  prefix = prefix.substr(0, prefix.rfind("/share/wordwarden"));
  EXPECT_EQ(lexicon::MasterDictionaryPlacesFor(prefix + "/bin"),
            std::vector<std::string>{Installed});
}

TEST(MasterDictionaryTest, TheSearchStartsInTheCurrentDirectory) {
  lexicon::MasterDictionary = {"/a/DICT.DAT", "/b/DICT.DAT"};
  EXPECT_EQ(lexicon::MasterDictionarySearch(),
            (std::vector<std::string>{"DICT.DAT", "/a/DICT.DAT", "/b/DICT.DAT"}));
  // The places are shared by the whole process; left as they are, later tests would search /a and
  // /b.
  lexicon::ResetMasterDictionary();
}

// Found at the first look, the places are this program's: after a test's own, again.
TEST(MasterDictionaryTest, ThePlacesInUseAreTheProgramsUnlessATestChoseOthers) {
  std::vector<std::string> programs{std::string(lexicon::MasterDictionaryName)};
  for (const std::string& place : lexicon::BuiltInMasterDictionary()) programs.push_back(place);
  lexicon::ResetMasterDictionary();
  EXPECT_EQ(lexicon::MasterDictionarySearch(), programs);
  // A list set by hand replaces the built-in places; the bare name still leads.
  lexicon::MasterDictionary = {"/a/DICT.DAT"};
  EXPECT_EQ(lexicon::MasterDictionarySearch(),
            (std::vector<std::string>{"DICT.DAT", "/a/DICT.DAT"}));
  lexicon::ResetMasterDictionary();
  EXPECT_EQ(lexicon::MasterDictionarySearch(), programs);
}

}  // namespace
