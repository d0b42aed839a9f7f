// Finding a dictionary by name: the current directory, the user's data folder, the installed
// folder, in that order; the places named when none holds it; and the list of what names find.
#include "engine/lexicon/dictionary_places.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/lexicon/language_lists.h"
#include "engine/lexicon/master_dictionary.h"

namespace {

namespace fs = std::filesystem;

// A scratch tree: here/ is the current directory, data/ the XDG data folder, installed/ the
// master dictionary's folder.
class DictionaryPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("ww-places-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a stray file would
    // change what a search finds.
    fs::remove_all(root);
    for (const char* folder : {"here", "data/wordwarden", "installed"})
      fs::create_directories(root / folder);
    // Kept before the change, because the current directory belongs to the whole process and
    // TearDown must put it back.
    before = fs::current_path();
    fs::current_path(root / "here");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied now, because the setenv below may make the pointer from getenv invalid.
    if (xdg) oldXdg = xdg;
    // Tells an unset variable from one set to an empty string, so that TearDown restores the right
    // one of the two.
    hadXdg = xdg != nullptr;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // The installed folder is taken from the master dictionary's path, so this one assignment
    // moves it into the scratch tree.
    lexicon::MasterDictionary = {Installed("DICT.DAT")};
  }
  void TearDown() override {
    lexicon::ResetMasterDictionary();
    if (hadXdg)
      ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    // The process leaves here/ before the tree is removed, or its current directory would be gone.
    fs::current_path(before);
    fs::remove_all(root);
  }

  std::string User(const std::string& name) { return (root / "data/wordwarden" / name).string(); }
  std::string Installed(const std::string& name) { return (root / "installed" / name).string(); }
  // A bare name such as fr.DAT lands in here/, the current directory, while User and Installed
  // give full paths. The default bytes are a dictionary of one line.
  static void Put(const std::string& path, const std::string& bytes = "A\r\n") {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path root, before;
  std::string oldXdg;
  bool hadXdg = false;
};

TEST_F(DictionaryPlacesTest, ABareNameIsLookedForHereThenInTheUsersFolderThenInstalled) {
  // Here and in the installed folder the name is tried as it is and then with .DAT. The user's
  // folder is tried with .DAT alone, which makes five places and not six.
  EXPECT_EQ(lexicon::DictionaryPlaces("fr"),
            (std::vector<std::string>{"fr", "fr.DAT", User("fr.DAT"), Installed("fr"),
                                      Installed("fr.DAT")}));
  // A dictionary's file name is taken as it is in the user's folder, so no other file there
  // (a personal list) passes for a dictionary.
  EXPECT_EQ(lexicon::DictionaryPlaces("MINE.DAT")[2], User("MINE.DAT"));
  // The name doesn't end in .DAT, so it gets the ending, and a personal.txt in that folder is not
  // what the search looks for.
  EXPECT_EQ(lexicon::DictionaryPlaces("personal.txt")[2], User("personal.txt.DAT"));
  // A name with a slash is a path: it stands for itself, with no ending added and no other folder
  // tried.
  EXPECT_EQ(lexicon::DictionaryPlaces("./fr"), std::vector<std::string>{"./fr"});
  // No name at all means the master dictionary, which is looked for here and then installed; the
  // user's folder has no part in it.
  EXPECT_EQ(lexicon::DictionaryPlaces({}),
            (std::vector<std::string>{"DICT.DAT", Installed("DICT.DAT")}));
}

TEST_F(DictionaryPlacesTest, TheFirstPlaceThatHoldsTheNameWins) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // made before the search
    std::string found;
  };
  // The cases go from the last places to the first. Where two files are made, the one in the
  // earlier place must be found.
  const Case cases[] = {
      {"installed only", {Installed("fr.DAT")}, Installed("fr.DAT")},
      {"installed without .DAT", {Installed("fr")}, Installed("fr")},
      {"the user's before the installed", {Installed("fr.DAT"), User("fr.DAT")}, User("fr.DAT")},
      {"here before the user's", {User("fr.DAT"), "fr.DAT"}, "fr.DAT"},
      {"the name itself first", {"fr.DAT", "fr"}, "fr"},
  };
  for (const Case& c : cases) {
    for (const std::string& file : c.files) Put(file);
    platform::Result<std::string> found = lexicon::FindDictionary("fr");
    ASSERT_TRUE(found) << c.what << ": " << found.Error().Reason();
    EXPECT_EQ(*found, c.found) << c.what;
    // Each case starts from empty folders, or a file from an earlier one could win the search.
    for (const std::string& file : c.files) fs::remove(file);
  }
}

TEST_F(DictionaryPlacesTest, ANameFoundNowhereNamesEveryPlaceLookedIn) {
  platform::Result<std::string> found = lexicon::FindDictionary("fr");
  ASSERT_FALSE(found);
  EXPECT_EQ(found.Error().name, "fr");
  // The error keeps the name as it was asked for, and the reason lists the places in the order
  // they were tried. The hint at the end appears because fr can be a language tag.
  EXPECT_EQ(found.Error().Reason(),
            "No such file or directory (looked for fr, fr.DAT, " + User("fr.DAT") + ", " +
                Installed("fr") + ", " + Installed("fr.DAT") +
                "); wordwarden-dict --language fr makes it from a word list");
  // A path is one place, and no language.
  platform::Result<std::string> path = lexicon::FindDictionary("./none.dat");
  ASSERT_FALSE(path);
  EXPECT_EQ(path.Error().Reason(), "No such file or directory");
  // Something that is no file, found where nothing else is, is the reason.
  fs::create_directory("MINE");
  // A directory named MINE is met at the first place and no file at the later ones, so the reason
  // tells of the directory and not of the places looked in.
  platform::Result<std::string> folder = lexicon::FindDictionary("MINE");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.Error().name, "MINE");
  EXPECT_EQ(folder.Error().Reason(), "Is a directory");
}

TEST_F(DictionaryPlacesTest, OpeningANameFindsItInTheUsersFolder) {
  Put(User("de_DE.DAT"), "HAUS\r\n");
  lexicon::OpenedDictionaries opened;
  // An empty outcome is success. What was opened carries the path where it was found, not the name
  // asked for.
  ASSERT_EQ(lexicon::OpenNamedDictionaries({"de_DE"}, opened), std::nullopt);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->name, User("de_DE.DAT"));
  platform::Outcome failure = lexicon::OpenNamedDictionaries({"es"}, opened);
  ASSERT_TRUE(failure);
  // The failure names es as it was asked for, and its reason must include the user's folder among
  // the places.
  EXPECT_EQ(failure->name, "es");
  EXPECT_NE(failure->Reason().find(User("es.DAT")), std::string::npos) << failure->Reason();
}

// The master comes first, then the user's dictionaries by name, then the installed ones that no
// user file hides. So es stands after fr, personal.txt is left out for its ending, and the user's
// DICT.DAT doesn't appear a second time.
TEST_F(DictionaryPlacesTest, TheListHoldsTheMasterThenWhatEachNameFinds) {
  Put(Installed("DICT.DAT"));
  Put(Installed("fr.DAT"));
  Put(Installed("es.DAT"));
  Put(User("fr.DAT"));  // hides the installed fr
  Put(User("en_GB.DAT"));
  Put(User("personal.txt"));
  Put(User("DICT.DAT"));  // the master is the master dictionary's own
  std::vector<std::pair<std::string, std::string>> listed;
  for (const lexicon::FoundDictionary& found : lexicon::ListDictionaries())
    listed.emplace_back(found.name, found.path);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {"DICT", Installed("DICT.DAT")},
                        {"en_GB", User("en_GB.DAT")},
                        {"fr", User("fr.DAT")},
                        {"es", Installed("es.DAT")},
                    }));
}

TEST(LanguageListsTest, ATagFindsItsOwnRowElseItsLanguages) {
  struct Case {
    const char* tag;
    const char* package;  // empty: no list
    const char* file;
  };
  // fr_CA has no row and falls back to fr, while de_CH has its own. A hyphen does as well as an
  // underscore. en has rows for its countries but none for itself, so it finds nothing, and a tag
  // with a malformed end is refused and not cut back to fr.
  const Case cases[] = {
      {"fr", "wfrench", "french"},
      {"fr_CA", "wfrench", "french"},
      {"de", "wngerman", "ngerman"},
      {"de_DE", "wngerman", "ngerman"},
      {"de_CH", "wswiss", "swiss"},
      {"de-AT", "wngerman", "ngerman"},
      {"pt_BR", "wbrazilian", "brazilian"},
      {"pt", "wportuguese", "portuguese"},
      {"en_GB", "wbritish", "british-english"},
      {"en_US", "wamerican", "american-english"},
      {"nb", "wnorwegian", "bokmaal"},
      {"en", "", ""},
      {"xx", "", ""},
      {"fr_../x", "", ""},
      {"fr_", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const lexicon::LanguageList* list = lexicon::FindLanguageList(c.tag);
    // Goes on to the next case before the list is used, since it is null here.
    if (!*c.package) {
      EXPECT_EQ(list, nullptr) << c.tag;
      continue;
    }
    ASSERT_NE(list, nullptr) << c.tag;
    EXPECT_EQ(list->package, c.package) << c.tag;
    EXPECT_EQ(lexicon::WordListPath(*list, lexicon::DebianWordListFolder),
              std::string("/usr/share/dict/") + c.file)
        << c.tag;
  }
  // rfind from position 0 can match at the start alone, so this asks whether the text begins with
  // these tags.
  EXPECT_EQ(lexicon::KnownLanguageTags().rfind("ca, da, de, de_CH", 0), 0u);
}

}  // namespace
