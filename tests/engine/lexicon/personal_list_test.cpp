// Personal word lists in each format they come in: read, looked up, grown and written back in
// their own format, and saved into the list as another program left it.
#include "engine/lexicon/personal_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(PersonalListTest, ThreeFormatsAreReadAndWrittenBack) {
  struct Case {
    const char* what;
    std::string bytes;
    lexicon::PersonalFormat format;
    Names known, unknown;
  };
  // Lookups are made in upper case whatever the list's own case, so "colour" must answer to
  // COLOUR. The unknown words are pieces a careless reader would let in: CAF from a word cut at
  // its first non-ASCII byte, E and MAIL from one split at its hyphen, PERSONAL and EN from the
  // aspell header.
  const Case cases[] = {
      {"plain list, any case, blanks and CR LF",
       "Wordwarden\r\n\r\n  colour \r\ndon't\r\n",
       lexicon::PersonalFormat::WordPerLine,
       {"WORDWARDEN", "COLOUR", "DON'T"},
       {"WORD", "DONT"}},
      {"UTF-8 and other bytes match no document word",
       "caf\xC3\xA9\ne-mail\nok\n",
       lexicon::PersonalFormat::WordPerLine,
       {"OK"},
       {"CAF", "E", "MAIL"}},
      {"hunspell: flags dropped, forbidden words add nothing",
       "grokked/S\n*teh\nfoo\n",
       lexicon::PersonalFormat::WordPerLine,
       {"GROKKED", "FOO"},
       {"TEH", "*TEH"}},
      {"aspell personal_ws-1.1",
       "personal_ws-1.1 en 2 utf-8\nWordwarden\nkthx\n",
       lexicon::PersonalFormat::Aspell,
       {"WORDWARDEN", "KTHX"},
       {"PERSONAL", "EN"}},
  };
  for (const Case& c : cases) {
    lexicon::PersonalList list = lexicon::ParsePersonalList(c.bytes);
    EXPECT_EQ(list.format, c.format) << c.what;
    for (const std::string& word : c.known)
      EXPECT_TRUE(lexicon::PersonalListHas(list, word)) << c.what << ": " << word;
    for (const std::string& word : c.unknown)
      EXPECT_FALSE(lexicon::PersonalListHas(list, word)) << c.what << ": " << word;
    // Written back unchanged but for blank lines; read again, the same words.
    lexicon::PersonalList again = lexicon::ParsePersonalList(lexicon::PersonalListBytes(list));
    // The sorted texts are compared, not the bytes, because blank lines are not written back and
    // the bytes may differ.
    EXPECT_EQ(again.sortedTexts, list.sortedTexts) << c.what;
    EXPECT_EQ(again.format, list.format) << c.what;
  }
}

TEST(PersonalListTest, AByteOrderMarkIsNoPartOfTheFirstWordAndIsWrittenBack) {
  lexicon::PersonalList plain = lexicon::ParsePersonalList("\xEF\xBB\xBFkthx\nteh\n");
  EXPECT_TRUE(lexicon::PersonalListHas(plain, "KTHX"));
  // The new word goes at the end, and the mark must still stand once, before the first word.
  EXPECT_TRUE(lexicon::AddPersonalWord(plain, "vim"));
  EXPECT_EQ(lexicon::PersonalListBytes(plain), "\xEF\xBB\xBFkthx\nteh\nvim\n");
  // The mark comes before the header here; if it were taken as part of that line, the list would
  // be read as a plain one.
  lexicon::PersonalList aspell =
      lexicon::ParsePersonalList("\xEF\xBB\xBFpersonal_ws-1.1 en 1\nkthx\n");
  EXPECT_EQ(aspell.format, lexicon::PersonalFormat::Aspell);
  EXPECT_EQ(lexicon::PersonalListBytes(aspell), "\xEF\xBB\xBFpersonal_ws-1.1 en 1\nkthx\n");
}

TEST(PersonalListTest, EveryLineIsWrittenWithTheListsMostCommonLineEnd) {
  struct Case {
    const char* what;
    std::string bytes, written;
  };
  // The line ends are counted over the whole list: two LF against one CR LF gives LF throughout.
  // LF also wins a tie and serves where there is no line end; the last line then gets one too, so
  // that "vim" does not run on from "a".
  const Case cases[] = {
      {"one CR LF line among LF lines", "a\nb\r\nc\n", "a\nb\nc\nvim\n"},
      {"one LF line among CR LF lines", "a\r\nb\nc\r\n", "a\r\nb\r\nc\r\nvim\r\n"},
      {"as many of each", "a\r\nb\n", "a\nb\nvim\n"},
      {"no line end at all", "a", "a\nvim\n"},
  };
  for (const Case& c : cases) {
    lexicon::PersonalList list = lexicon::ParsePersonalList(c.bytes);
    lexicon::AddPersonalWord(list, "vim");
    EXPECT_EQ(lexicon::PersonalListBytes(list), c.written) << c.what;
  }
}

TEST(PersonalListTest, AddedWordsKeepTheirFormat) {
  lexicon::PersonalList aspell = lexicon::ParsePersonalList("personal_ws-1.1 en 1 utf-8\nkthx\n");
  EXPECT_TRUE(lexicon::AddPersonalWord(aspell, "Wordwarden"));
  // A word that differs from a listed one only in case is not added again. The header's count
  // shows it: it goes from 1 to 2 for the two calls, not to 3.
  EXPECT_FALSE(lexicon::AddPersonalWord(aspell, "WORDWARDEN"));
  EXPECT_TRUE(lexicon::PersonalListHas(aspell, "WORDWARDEN"));
  EXPECT_EQ(lexicon::PersonalListBytes(aspell), "personal_ws-1.1 en 2 utf-8\nkthx\nWordwarden\n");

  // The list's CR LF is used for the new line, and "Teh" keeps the case it was read with.
  lexicon::PersonalList plain = lexicon::ParsePersonalList("Teh\r\n");
  EXPECT_TRUE(lexicon::AddPersonalWord(plain, "grokked"));
  EXPECT_EQ(lexicon::PersonalListBytes(plain), "Teh\r\ngrokked\r\n");
}

// The list as another program left it is what the added words join: its words are kept, and one
// it dropped stays dropped.
TEST(PersonalListTest, TheAddedWordsJoinTheListAsItIsOnDisk) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test programs running at the same time off each other's file.
  fs::path file = fs::temp_directory_path() / ("ww-list-" + std::to_string(::getpid()) + ".pws");
  std::ofstream(file, std::ios::binary) << "personal_ws-1.1 en 1\nemacs\n";
  platform::Result<lexicon::PersonalList> loaded = lexicon::LoadPersonalList(file.string());
  ASSERT_TRUE(loaded);
  // A copy in memory, which from here on differs from the file: it has emacs and vim, while the
  // file is about to lose the one and gain nano.
  lexicon::PersonalList list = *loaded;
  ASSERT_TRUE(lexicon::AddPersonalWord(list, "vim"));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "personal_ws-1.1 en 2\nnano\nvim\n";
  // False is what a save that worked gives here, as the file read next shows. Of the two words
  // passed, vim is on disk already and is not written twice; ed is new, so the header's count
  // becomes 3. The list passed in is replaced by the merged one: it knows NANO and has forgotten
  // EMACS.
  EXPECT_FALSE(lexicon::SaveAddedWords(file.string(), {"vim", "ed"}, list));
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "personal_ws-1.1 en 3\nnano\nvim\ned\n");
  EXPECT_TRUE(lexicon::PersonalListHas(list, "NANO"));
  EXPECT_FALSE(lexicon::PersonalListHas(list, "EMACS"));
  fs::remove(file);
}

// The one place every program finds the user's list: the variable, else the XDG data folder,
// else the home folder's; nothing when none is known.
TEST(PersonalListTest, TheDefaultListIsNamedByTheVariableElseTheUsersDataFolder) {
  struct Case {
    const char *named, *data, *home;
    std::string path;
  };
  // Each row takes one step down the order of choice. The variable wins when it names a file; an
  // empty one counts as unset, and a data folder that is not an absolute path is passed over for
  // the home folder. With all three unset the path is empty.
  const Case cases[] = {
      {"/w/mine.txt", "/data", "/home/u", "/w/mine.txt"},
      {nullptr, "/data", "/home/u", "/data/wordwarden/personal.txt"},
      {"", "relative", "/home/u", "/home/u/.local/share/wordwarden/personal.txt"},
      {nullptr, nullptr, nullptr, ""},
  };
  // A null value unsets the variable, which is not the same as setting it to an empty string; the
  // cases need both.
  auto set = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  const char* kept[] = {std::getenv(lexicon::PersonalListVariable), std::getenv("XDG_DATA_HOME"),
                        std::getenv("HOME")};
  // The texts are copied because setenv and unsetenv may invalidate what getenv returned.
  // Afterwards the old pointers serve only to tell a variable that was unset from one that was
  // empty.
  std::string keptValues[3];
  for (int i = 0; i < 3; ++i) keptValues[i] = kept[i] ? kept[i] : "";
  for (const Case& c : cases) {
    set(lexicon::PersonalListVariable, c.named);
    set("XDG_DATA_HOME", c.data);
    set("HOME", c.home);
    // The name is checked before it is streamed, since a null char pointer must not be written to
    // a stream.
    EXPECT_EQ(lexicon::DefaultPersonalListPath(), c.path) << (c.named ? c.named : "unset");
  }
  set(lexicon::PersonalListVariable, kept[0] ? keptValues[0].c_str() : nullptr);
  set("XDG_DATA_HOME", kept[1] ? keptValues[1].c_str() : nullptr);
  set("HOME", kept[2] ? keptValues[2].c_str() : nullptr);
}

}  // namespace
