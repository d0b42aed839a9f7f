// The lister's parts on their own: its command line, the forms of its lines with their places,
// and personal word lists in each format they come in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/list_options.h"
#include "tools/list_output.h"
#include "tools/personal_list.h"

namespace {

using tools::ListMode;
using tools::OutputForm;
using tools::ParseOutcome;
using Names = std::vector<std::string>;

tools::ParsedCommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "wordwarden-list");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return tools::ParseListOptions(static_cast<int>(args.size()), argv.data());
}

TEST(ListOptionsTest, EachOptionAndEveryName) {
  struct Case {
    std::vector<std::string> args;
    ParseOutcome outcome;
    ListMode mode;
    OutputForm form;
    Names dictionaries, personal, documents;
  };
  const auto Run = ParseOutcome::Run;
  const auto Whole = ListMode::Whole;
  const auto Words = OutputForm::Words;
  const Case cases[] = {
      {{}, Run, Whole, Words, {}, {}, {}},
      {{"a.txt", "-", "b.txt"}, Run, Whole, Words, {}, {}, {"a.txt", "-", "b.txt"}},
      {{"-d", "x.dat", "--dictionary=y.dat", "a"},
       Run,
       Whole,
       Words,
       {"x.dat", "y.dat"},
       {},
       {"a"}},
      {{"a", "-dx.dat", "b"}, Run, Whole, Words, {"x.dat"}, {}, {"a", "b"}},
      {{"--personal", "me.txt", "--personal=you.pws"},
       Run,
       Whole,
       Words,
       {},
       {"me.txt", "you.pws"},
       {}},
      {{"--positions", "a"}, Run, Whole, OutputForm::Positions, {}, {}, {"a"}},
      {{"--format=gnu"}, Run, Whole, OutputForm::Gnu, {}, {}, {}},
      {{"--format", "positions"}, Run, Whole, OutputForm::Positions, {}, {}, {}},
      {{"--format=gnu", "--format=words"}, Run, Whole, Words, {}, {}, {}},
      {{"--like-screen", "a"}, Run, ListMode::LikeScreen, Words, {}, {}, {"a"}},
      {{"--", "-d", "--help"}, Run, Whole, Words, {}, {}, {"-d", "--help"}},
      {{"-h"}, ParseOutcome::Help, Whole, Words, {}, {}, {}},
      {{"a", "--help"}, ParseOutcome::Help, Whole, Words, {}, {}, {}},
      {{"--version"}, ParseOutcome::Version, Whole, Words, {}, {}, {}},
  };
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.args);
    tools::ParsedCommandLine parsed = Parse(c.args);
    ASSERT_EQ(parsed.outcome, c.outcome) << shown << parsed.error;
    if (c.outcome != Run) continue;
    EXPECT_EQ(parsed.options.mode, c.mode) << shown;
    EXPECT_EQ(parsed.options.form, c.form) << shown;
    EXPECT_EQ(parsed.options.dictionaries, c.dictionaries) << shown;
    EXPECT_EQ(parsed.options.personalLists, c.personal) << shown;
    EXPECT_EQ(parsed.options.documents, c.documents) << shown;
  }
}

TEST(ListOptionsTest, FaultsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus", "a"}, "unrecognized option '--bogus'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"a", "-d"}, "option '-d' needs a value"},
      {{"--personal"}, "option '--personal' needs a value"},
      {{"--format=xml"}, "unknown output form 'xml'"},
      {{"--positions=1"}, "option '--positions' doesn't allow an argument"},
  };
  for (const Case& c : cases) {
    tools::ParsedCommandLine parsed = Parse(c.args);
    EXPECT_EQ(parsed.outcome, ParseOutcome::Error) << c.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

TEST(ListOutputTest, FormsAndPlaces) {
  struct Case {
    const char* what;
    std::string text;  // the word stands at the end
    OutputForm form;
    bool characters;
    std::string name, line;
  };
  const Case cases[] = {
      {"a word alone", "on teh", OutputForm::Words, false, "a.txt", "teh\n"},
      {"LF lines, byte columns", "a\nbc\n\xC3\xA9t teh", OutputForm::Positions, false, "a.txt",
       "3:5: teh\n"},
      {"CR LF is one line end", "a\r\nb\r\n\r\nteh", OutputForm::Positions, false, "a.txt",
       "4:1: teh\n"},
      {"a CR alone ends a line", "a\rb\r\rteh", OutputForm::Positions, false, "a.txt",
       "4:1: teh\n"},
      {"gnu form, characters", "x\n\xC3\xA9\xE2\x82\xAC teh", OutputForm::Gnu, true, "doc.txt",
       "doc.txt:2:4: teh\n"},
      {"gnu form, bytes", "x\n\xC3\xA9\xE2\x82\xAC teh", OutputForm::Gnu, false, "doc.txt",
       "doc.txt:2:7: teh\n"},
      {"standard input", "teh", OutputForm::Gnu, true, "-", "<stdin>:1:1: teh\n"},
      {"gnu form, tab stops every 8 columns",
       "\tab\tc\xC3\xA9"
       "d\tteh",
       OutputForm::Gnu, true, "a.txt", "a.txt:1:25: teh\n"},
      {"gnu form, a tab at a tab stop", "abcdefg\t\tteh", OutputForm::Gnu, false, "a.txt",
       "a.txt:1:17: teh\n"},
      {"positions, a tab is a byte", "\tab\tteh", OutputForm::Positions, false, "a.txt",
       "1:5: teh\n"},
      // As the screen shows them: a byte that is in no well-formed sequence is a character.
      {"bytes in no character", "\x80\x80\x80teh", OutputForm::Gnu, true, "d", "d:1:4: teh\n"},
      {"a sequence cut short", "\xE2\x82 teh", OutputForm::Gnu, true, "d", "d:1:4: teh\n"},
      {"a surrogate's bytes", "\xED\xA0\x80 teh", OutputForm::Gnu, true, "d", "d:1:5: teh\n"},
      {"a character split between pieces", "\xC3\xA9 teh", OutputForm::Gnu, true, "d",
       "d:1:3: teh\n"},
  };
  for (const Case& c : cases) {
    tools::PlaceCounter places(c.characters, c.form == OutputForm::Gnu);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.text.data());
    std::size_t word = c.text.size() - 3;
    // In two pieces, split inside a CR LF where there is one.
    std::size_t split = c.text.find("\r\n") != std::string::npos ? c.text.find("\r\n") + 1 : 1;
    split = std::min(split, word);
    places.Advance(bytes, bytes + split);
    places.Advance(bytes + split, bytes + word);
    std::string out;
    tools::AppendOccurrence(out, c.form, tools::ShownName(c.name), places.Place(), "teh");
    EXPECT_EQ(out, c.line) << c.what;
  }
}

TEST(PersonalListTest, ThreeFormatsAreReadAndWrittenBack) {
  struct Case {
    const char* what;
    std::string bytes;
    tools::PersonalFormat format;
    Names known, unknown;
  };
  const Case cases[] = {
      {"plain list, any case, blanks and CR LF",
       "Wordwarden\r\n\r\n  colour \r\ndon't\r\n",
       tools::PersonalFormat::WordPerLine,
       {"WORDWARDEN", "COLOUR", "DON'T"},
       {"WORD", "DONT"}},
      {"UTF-8 and other bytes match no document word",
       "caf\xC3\xA9\ne-mail\nok\n",
       tools::PersonalFormat::WordPerLine,
       {"OK"},
       {"CAF", "E", "MAIL"}},
      {"hunspell: flags dropped, forbidden words add nothing",
       "grokked/S\n*teh\nfoo\n",
       tools::PersonalFormat::WordPerLine,
       {"GROKKED", "FOO"},
       {"TEH", "*TEH"}},
      {"aspell personal_ws-1.1",
       "personal_ws-1.1 en 2 utf-8\nWordwarden\nkthx\n",
       tools::PersonalFormat::Aspell,
       {"WORDWARDEN", "KTHX"},
       {"PERSONAL", "EN"}},
  };
  for (const Case& c : cases) {
    tools::PersonalList list = tools::ParsePersonalList(c.bytes);
    EXPECT_EQ(list.format, c.format) << c.what;
    for (const std::string& word : c.known)
      EXPECT_TRUE(tools::PersonalListHas(list, word)) << c.what << ": " << word;
    for (const std::string& word : c.unknown)
      EXPECT_FALSE(tools::PersonalListHas(list, word)) << c.what << ": " << word;
    // Written back unchanged but for blank lines; read again, the same words.
    tools::PersonalList again = tools::ParsePersonalList(tools::PersonalListBytes(list));
    EXPECT_EQ(again.sortedTexts, list.sortedTexts) << c.what;
    EXPECT_EQ(again.format, list.format) << c.what;
  }
}

TEST(PersonalListTest, AByteOrderMarkIsNoPartOfTheFirstWordAndIsWrittenBack) {
  tools::PersonalList plain = tools::ParsePersonalList("\xEF\xBB\xBFkthx\nteh\n");
  EXPECT_TRUE(tools::PersonalListHas(plain, "KTHX"));
  EXPECT_TRUE(tools::AddPersonalWord(plain, "vim"));
  EXPECT_EQ(tools::PersonalListBytes(plain), "\xEF\xBB\xBFkthx\nteh\nvim\n");
  tools::PersonalList aspell = tools::ParsePersonalList("\xEF\xBB\xBFpersonal_ws-1.1 en 1\nkthx\n");
  EXPECT_EQ(aspell.format, tools::PersonalFormat::Aspell);
  EXPECT_EQ(tools::PersonalListBytes(aspell), "\xEF\xBB\xBFpersonal_ws-1.1 en 1\nkthx\n");
}

TEST(PersonalListTest, EveryLineIsWrittenWithTheListsMostCommonLineEnd) {
  struct Case {
    const char* what;
    std::string bytes, written;
  };
  const Case cases[] = {
      {"one CR LF line among LF lines", "a\nb\r\nc\n", "a\nb\nc\nvim\n"},
      {"one LF line among CR LF lines", "a\r\nb\nc\r\n", "a\r\nb\r\nc\r\nvim\r\n"},
      {"as many of each", "a\r\nb\n", "a\nb\nvim\n"},
      {"no line end at all", "a", "a\nvim\n"},
  };
  for (const Case& c : cases) {
    tools::PersonalList list = tools::ParsePersonalList(c.bytes);
    tools::AddPersonalWord(list, "vim");
    EXPECT_EQ(tools::PersonalListBytes(list), c.written) << c.what;
  }
}

TEST(PersonalListTest, AddedWordsKeepTheirFormat) {
  tools::PersonalList aspell = tools::ParsePersonalList("personal_ws-1.1 en 1 utf-8\nkthx\n");
  EXPECT_TRUE(tools::AddPersonalWord(aspell, "Wordwarden"));
  EXPECT_FALSE(tools::AddPersonalWord(aspell, "WORDWARDEN"));
  EXPECT_TRUE(tools::PersonalListHas(aspell, "WORDWARDEN"));
  EXPECT_EQ(tools::PersonalListBytes(aspell), "personal_ws-1.1 en 2 utf-8\nkthx\nWordwarden\n");

  tools::PersonalList plain = tools::ParsePersonalList("Teh\r\n");
  EXPECT_TRUE(tools::AddPersonalWord(plain, "grokked"));
  EXPECT_EQ(tools::PersonalListBytes(plain), "Teh\r\ngrokked\r\n");
}

// The list as another program left it is what the added words join: its words are kept, and one
// it dropped stays dropped.
TEST(PersonalListTest, TheAddedWordsJoinTheListAsItIsOnDisk) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("ww-list-" + std::to_string(::getpid()) + ".pws");
  std::ofstream(file, std::ios::binary) << "personal_ws-1.1 en 1\nemacs\n";
  tools::PersonalList list;
  int error = 0;
  ASSERT_TRUE(tools::LoadPersonalList(file.string(), list, error));
  ASSERT_TRUE(tools::AddPersonalWord(list, "vim"));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "personal_ws-1.1 en 2\nnano\nvim\n";
  EXPECT_EQ(tools::SaveAddedWords(file.string(), {"vim", "ed"}, list), "");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "personal_ws-1.1 en 3\nnano\nvim\ned\n");
  EXPECT_TRUE(tools::PersonalListHas(list, "NANO"));
  EXPECT_FALSE(tools::PersonalListHas(list, "EMACS"));
  fs::remove(file);
}

}  // namespace
