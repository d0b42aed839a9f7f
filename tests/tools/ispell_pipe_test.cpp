// The pipe protocol line by line, as hunspell -a and aspell -a answer where the protocol fixes
// the answer, with the cases from the peers' bug reports.
#include "tools/ispell_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Feeds protocol lines to a pipe session and compares the exact bytes answered. The fixture writes
// this small sorted dictionary to a file and opens it, and each session it makes points at that
// one open dictionary while keeping its own added words and modes. Run passes lines through one
// session in order, so an earlier command can change a later answer. Failures to read or save are
// looked for in the session's warnings, not in its answers.
constexpr const char* Dictionary = "A\r\nCAT\r\nHELLO\r\nHELP\r\nIS\r\nTHE\r\nWORLD\r\n";

std::vector<std::string> Reasons(const std::vector<platform::Failure>& failures) {
  std::vector<std::string> reasons;
  for (const platform::Failure& failure : failures) reasons.push_back(failure.Reason());
  return reasons;
}

class IspellPipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side from writing to each other's
    // dictionary.
    file = fs::temp_directory_path() / ("ww-pipe-" + std::to_string(::getpid()) + ".dat");
    // The stream is a temporary: it is closed, and its bytes flushed, at the end of this
    // statement, before the dictionary is opened. Binary mode keeps the CR LF ends as they are.
    std::ofstream(file, std::ios::binary) << Dictionary;
    platform::Outcome failure = lexicon::OpenSortedDictionary(dictionary, file.string());
    ASSERT_FALSE(failure) << failure->Reason();
  }
  void TearDown() override {
    lexicon::CloseSortedDictionary(dictionary);
    fs::remove(file);
  }

  // The session holds a pointer to the fixture's dictionary, so it must not be used after
  // TearDown.
  tools::PipeSession Session() {
    tools::PipeSession session;
    session.dictionaries = {&dictionary};
    return session;
  }

  // The session comes by reference to carry its state from line to line. Answers are joined
  // without a separator, so a line that answers nothing leaves no trace in the result.
  static std::string Run(tools::PipeSession& session, const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += tools::Respond(session, line);
    return out;
  }

  fs::path file;
  lexicon::SortedDictionary dictionary;
};

TEST_F(IspellPipeTest, LinesAndCommands) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string expected;
  };
  // In "the helo" the first word is known and gives "*"; "helo" starts after four characters and
  // has two near misses, giving "& helo 2 4: hello, help"; an empty line then closes the response.
  // Terse mode drops the "*" lines but keeps that closing line.
  const Case cases[] = {
      {"a known word a line, then the empty line", {"the cat"}, "*\n*\n\n"},
      {"near misses with their count and offset", {"the helo"}, "*\n& helo 2 4: hello, help\n\n"},
      {"no near miss", {"zzxq"}, "# zzxq 0\n\n"},
      {"in the word's case pattern",
       {"Helo HELO"},
       "& Helo 2 0: Hello, Help\n& HELO 2 5: HELLO, HELP\n\n"},
      {"^ checks the rest, offsets counted from the caret",
       {"^helo"},
       "& helo 2 1: hello, help\n\n"},
      {"^ makes a command character text", {"^*cat"}, "*\n\n"},
      {"a line without words still ends its response (enchant#251)", {"123 ...", ""}, "\n\n"},
      {"~ lines are never checked (hunspell#100)", {"~latin1", "~tex", "cat"}, "*\n\n"},
      {"! and % turn terse mode on and off (hunspell#26)",
       {"!", "the helo", "%", "the"},
       "& helo 2 4: hello, help\n\n*\n\n"},
      {"+ and - markup modes are taken silently", {"+", "-", "the"}, "*\n\n"},
      {"*WORD adds to the personal list", {"*Wordwarden", "wordwarden Wordwarden"}, "*\n*\n\n"},
      {"&WORD adds in lower case", {"&Zzxq", "zzxq"}, "*\n\n"},
      {"@WORD accepts for the session", {"@zzxq", "zzxq"}, "*\n\n"},
      {"blanks around a command's word are no part of it (as aspell -a)",
       {"@ zzxq", "*\tvim ", "& Emacs", "zzxq vim emacs"},
       "*\n*\n*\n\n"},
      {"a word added is near a word asked about before",
       {"helo", "*helot", "helo"},
       "& helo 2 0: hello, help\n\n& helo 3 0: hello, help, helot\n\n"},
      {"so is a word accepted",
       {"helo", "@helot", "helo"},
       "& helo 2 0: hello, help\n\n& helo 3 0: hello, help, helot\n\n"},
      {"a command on more than one word is left alone",
       {"*vim words", "@x1", "vim"},
       "# vim 0\n\n"},
      {"apostrophes belong to words", {"don't"}, "# don't 0\n\n"},
      {"the word's full run, however long",
       {std::string(100, 'q')},
       "# " + std::string(100, 'q') + " 0\n\n"},
  };
  for (const Case& c : cases) {
    // A new session for each case, or words added and terse mode would leak into the next one.
    tools::PipeSession session = Session();
    EXPECT_EQ(Run(session, c.lines), c.expected) << c.what;
  }
}

TEST_F(IspellPipeTest, OffsetsCountCharactersInUtf8OrBytes) {  // hunspell#19
  tools::PipeSession session = Session();
  // The two bytes of the accented letter belong to no word here, so "caf" is checked alone. Before
  // "helo" stand three letters, the accented one and a blank: 5 characters, but 6 bytes.
  EXPECT_EQ(Run(session, {"caf\xC3\xA9 helo"}), "& caf 1 0: cat\n& helo 2 5: hello, help\n\n");
  session.countCharacters = false;
  EXPECT_EQ(Run(session, {"caf\xC3\xA9 helo"}), "& caf 1 0: cat\n& helo 2 6: hello, help\n\n");
}

TEST_F(IspellPipeTest, ABytePartOfNoCharacterCountsAsOneAsTheScreenShowsIt) {
  struct Case {
    std::string line;
    std::size_t offset;
  };
  // In the fourth case F0 9F 98 lacks its last byte and counts as three, E2 82 AC is whole and
  // counts as one, and the blank makes 5.
  const Case cases[] = {
      {"\x80\x80\x80helo", 3},
      {"\xE2\x82 helo", 3},                  // a sequence cut short: a character a byte
      {"\xF0\x9F\x98\x80 helo", 2},          // a whole four-byte character: one
      {"\xF0\x9F\x98\xE2\x82\xAC helo", 5},  // cut short by the next character's lead
      {"\xC0\xAF helo", 3},                  // an overlong form is no character
  };
  for (const Case& c : cases) {
    tools::PipeSession session = Session();
    EXPECT_EQ(Run(session, {c.line}), "& helo 2 " + std::to_string(c.offset) + ": hello, help\n\n")
        << ::testing::PrintToString(c.line);
  }
}

TEST_F(IspellPipeTest, HashSavesThePersonalListWithItsAdditions) {
  tools::PipeSession session = Session();
  std::vector<std::string> saved;
  session.savePersonal = [&](const tools::PipeSession& s) {
    saved.push_back(lexicon::PersonalListBytes(s.personal));
    // An empty outcome is success, so the first save works and each later one fails.
    return saved.size() == 1 ? platform::Outcome() : platform::Failure{{}, 0, "disk full"};
  };
  // None of these commands answers anything, not even an empty line.
  EXPECT_EQ(Run(session, {"*Wordwarden", "&Vim", "@emacs", "#"}), "");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], "Wordwarden\nvim\n") << "words accepted for the session are not saved";
  EXPECT_TRUE(session.warnings.empty());
  // A failed save leaves the answer empty as well; the reason is found only among the warnings.
  EXPECT_EQ(Run(session, {"#"}), "");
  EXPECT_EQ(Reasons(session.warnings), std::vector<std::string>{"disk full"});
}

// A read error mid-session (the dictionary's descriptor made a folder's, whose reads fail) is a
// warning: the line is answered from the lists, and the next line asks the dictionary again.
TEST_F(IspellPipeTest, ADictionaryThatCannotBeReadIsAWarningAndTheLineIsStillAnswered) {
  tools::PipeSession session = Session();
  // "cat" is put on the personal list although the dictionary has it, so that it can still be
  // found once the dictionary cannot be read.
  EXPECT_EQ(Run(session, {"*cat", "the cat"}), "*\n*\n\n");
  // A second descriptor for the dictionary's file, needed to put it back after dup2 has closed the
  // original.
  int readable = ::dup(dictionary.file.fd);
  int folder = ::open(fs::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  // The dictionary keeps its descriptor number, but reads through it now reach the folder and fail
  // with EISDIR.
  ASSERT_GE(::dup2(folder, dictionary.file.fd), 0);
  // "the" is on no list and becomes unknown, "cat" is found on the personal list, and "helo" at
  // offset 8 loses its near misses, which came from the dictionary.
  EXPECT_EQ(Run(session, {"the cat helo"}), "# the 0\n*\n# helo 8\n\n");
  ASSERT_EQ(session.warnings.size(), 1u) << "said once for the line";
  EXPECT_EQ(session.warnings[0].name, file.string());
  EXPECT_EQ(session.warnings[0].Reason(), std::strerror(EISDIR));
  // Cleared so that the last check sees only warnings from the line after the repair.
  session.warnings.clear();
  // Puts the real file back under the same number, which also lets TearDown close the right one.
  ASSERT_GE(::dup2(readable, dictionary.file.fd), 0);
  EXPECT_EQ(Run(session, {"the helo"}), "*\n& helo 2 4: hello, help\n\n");
  EXPECT_TRUE(session.warnings.empty());
  ::close(folder);
  ::close(readable);
}

TEST(IspellPipeBannerTest, NamesIspellThenWordwarden) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the version after it open.
  EXPECT_EQ(tools::PipeBanner().rfind(
                "@(#) International Ispell Version 3.1.20 (but really Wordwarden ", 0),
            0u);
  EXPECT_EQ(tools::PipeBanner().back(), ')');
}

}  // namespace
