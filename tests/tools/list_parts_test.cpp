// The lister's parts on their own: its command line and the forms of its lines with their
// places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/list_options.h"
#include "tools/list_output.h"

namespace {

using tools::ListMode;
using tools::OutputForm;
using tools::ParseOutcome;
using Names = std::vector<std::string>;

// Checks the command line parser and the output forms against tables of cases, without running a
// listing. Parse builds an argument vector as main would get it, with the program name first and a
// null pointer last. Its pointers lead into its own copy of the strings, so they are writable and
// last as long as the call. The output test counts its way through the text before a word, then
// has the line for that word written and compares it whole.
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
  // Options and documents may be mixed: "a", "-dx.dat", "b" gives the dictionary x.dat and the
  // documents a and b. Repeated dictionaries and personal lists add up in the order given, while
  // the last of several forms wins. After "--" even "--help" is a document.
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
    // Stops the test at the first wrong outcome, since the options of a parse that ended otherwise
    // say nothing.
    ASSERT_EQ(parsed.outcome, c.outcome) << shown << parsed.error;
    // For help and version the remaining columns are only filler and are not compared.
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
    // Looks for the message anywhere in the error, so text around it is allowed.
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
  // Columns count from 1. In "3:5" the third line has a two-byte letter, a "t" and a blank before
  // the word: four bytes, so column 5. In the long tab case the first tab leads to column 9, "ab"
  // fills 9 and 10, the next tab leads to 17, three characters fill 17 to 19, and the last tab
  // leads to 25.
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
    // Tab stops are switched on for the GNU form alone; in the positions form a tab moves the
    // column by one.
    tools::PlaceCounter places(c.characters, c.form == OutputForm::Gnu);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.text.data());
    // Each text ends in the three letters "teh", so this is the offset of the word and the end of
    // what is counted.
    std::size_t word = c.text.size() - 3;
    // In two pieces, split inside a CR LF where there is one.
    std::size_t split = c.text.find("\r\n") != std::string::npos ? c.text.find("\r\n") + 1 : 1;
    // Where the text is just "teh" the word starts at 0 and a split at 1 would lie beyond it,
    // giving the second piece an end before its start. Clamped, both pieces are empty and the
    // place stays 1:1.
    split = std::min(split, word);
    places.Advance(bytes, bytes + split);
    // The counter has to remember how the first piece ended. For "a\r\nb" the split is at 2, so
    // the LF arrives alone and must not count as another line; for the two-byte letter the split
    // is at 1, and its second byte must not count as another character.
    places.Advance(bytes + split, bytes + word);
    std::string out;
    // The name "-" is expected to come out as "<stdin>". The words form shows neither name nor
    // place.
    tools::AppendOccurrence(out, c.form, tools::ShownName(c.name), places.Place(), "teh");
    EXPECT_EQ(out, c.line) << c.what;
  }
}

}  // namespace
