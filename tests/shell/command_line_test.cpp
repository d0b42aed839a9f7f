// The program's options: what each command line asks for, and the texts it prints.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "version.h"

namespace {

using shell::StartAction;

// Runs the parser on an argument array built as main would receive it. The arguments are taken by
// value because getopt_long needs writable strings, and the program name goes in first because
// parsing starts after it.
shell::CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "wordwarden");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or shrink from here on.
  for (std::string& arg : args) argv.push_back(arg.data());
  // The array ends in a null pointer as C requires, but the count passed on is args.size(), which
  // leaves it out.
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();  // getopt_long names a wrong option there
  shell::CommandLine line = shell::ParseCommandLine(static_cast<int>(args.size()), argv.data());
  // Ends the capture, so that the next call can start one and failure messages reach the terminal
  // again.
  testing::internal::GetCapturedStderr();
  return line;
}

TEST(CommandLineTest, EachCommandLineAsksForOneAction) {
  struct Case {
    std::vector<std::string> args;
    StartAction action;
    bool pcConsole;
    std::string document = "", dictionary = "";
  };
  // The first of help and version wins, but a wrong option anywhere turns the result into a usage
  // error. "--pc" works because getopt_long accepts an unambiguous beginning of a long name. After
  // "--" the text "--help" is a document. Options are also found behind the document. A second
  // document, or a dictionary without a document, is an error, yet the values read so far stay in
  // the result.
  const Case cases[] = {
      {{}, StartAction::RunProgram, false},
      {{"--pc-console"}, StartAction::RunProgram, true},
      {{"--pc"}, StartAction::RunProgram, true},
      {{"-h"}, StartAction::ShowHelp, false},
      {{"--help"}, StartAction::ShowHelp, false},
      {{"--version"}, StartAction::ShowVersion, false},
      {{"--help", "--version"}, StartAction::ShowHelp, false},
      {{"--version", "-h"}, StartAction::ShowVersion, false},
      {{"--pc-console", "--help"}, StartAction::ShowHelp, true},
      {{"--bogus"}, StartAction::ShowUsageError, false},
      {{"-x"}, StartAction::ShowUsageError, false},
      {{"--help=yes"}, StartAction::ShowUsageError, false},
      {{"--help", "--bogus"}, StartAction::ShowUsageError, false},
      {{"letter.txt"}, StartAction::RunProgram, false, "letter.txt"},
      {{"--pc-console", "letter.txt"}, StartAction::RunProgram, true, "letter.txt"},
      {{"-d", "MINE.DAT", "letter.txt"}, StartAction::RunProgram, false, "letter.txt", "MINE.DAT"},
      {{"-dMINE.DAT", "letter.txt"}, StartAction::RunProgram, false, "letter.txt", "MINE.DAT"},
      {{"--dictionary=../MINE.DAT", "a b.txt"},
       StartAction::RunProgram,
       false,
       "a b.txt",
       "../MINE.DAT"},
      {{"--", "--help"}, StartAction::RunProgram, false, "--help"},
      {{"letter.txt", "--pc-console"}, StartAction::RunProgram, true, "letter.txt"},
      {{"letter.txt", "notes.txt"}, StartAction::ShowUsageError, false, "letter.txt"},
      {{"-d", "MINE.DAT"}, StartAction::ShowUsageError, false, "", "MINE.DAT"},
      {{"-d"}, StartAction::ShowUsageError, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Failure messages show the whole command line, since the cases have no names.
    for (const std::string& arg : c.args) shown += arg + " ";
    shell::CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.pcConsole, c.pcConsole) << shown;
    EXPECT_EQ(line.document, c.document) << shown;
    EXPECT_EQ(line.dictionary, c.dictionary) << shown;
  }
  // Parsing again starts afresh.
  EXPECT_EQ(Parse({"-h"}).action, StartAction::ShowHelp);
}

TEST(CommandLineTest, TheHelpNamesEveryPlaceOfTheMasterDictionaryInOrder) {
  std::string help = shell::HelpText(
      {"DICT.DAT", "/opt/ww/share/wordwarden/DICT.DAT", "/usr/share/wordwarden/DICT.DAT"});
  // The leading blanks and the line end make each search match a whole line. The bare relative
  // name is the one explained as being in the current directory.
  std::size_t here = help.find("  DICT.DAT in the current directory\n");
  std::size_t beside = help.find("  /opt/ww/share/wordwarden/DICT.DAT\n");
  std::size_t data = help.find("  /usr/share/wordwarden/DICT.DAT\n");
  ASSERT_NE(here, std::string::npos) << help;
  EXPECT_LT(here, beside);
  EXPECT_LT(beside, data);
  // npos is the largest size_t, so the comparison before this would also pass if the last path
  // were absent.
  EXPECT_NE(data, std::string::npos);
  for (const char* option : {"--pc-console", "-h, --help", "--version", "WORDWARDEN_CONSOLE=pc",
                             "[-d DICT] [FILE]", "-d, --dictionary=DICT", "NO_COLOR"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, TheVersionAndTheUsageErrorSayWhatTheyShould) {
  EXPECT_EQ(shell::VersionText(), std::string("wordwarden ") + wordwarden::Version + "\n");
  shell::CommandLine named;
  // The argument contains a real escape byte. The message must spell it out as the four characters
  // \x1b, so that printing it cannot send a control sequence to the terminal.
  named.unexpectedArgument = "a\x1b[2Jb";
  std::string usage = shell::UsageErrorText(named);
  EXPECT_NE(usage.find("'a\\x1b[2Jb'"), std::string::npos) << usage;
  // rfind with position 0 tests whether the text begins this way. Without an argument to name, the
  // usage comes first, with no complaint before it.
  EXPECT_EQ(shell::UsageErrorText({}).rfind("Usage: wordwarden", 0), 0u);
  shell::CommandLine lonely;
  lonely.dictionaryWithoutDocument = true;
  EXPECT_EQ(shell::UsageErrorText(lonely).rfind("wordwarden: -d needs a document to check\n", 0),
            0u);
}

TEST(CommandLineTest, AnUnreadableFileIsNamedWithTheReason) {
  struct Case {
    std::string name;
    int error;
    std::string text;
  };
  // The first three reasons are the system's own words for the error. ESPIPE gets its own text,
  // because the system's wording, about an illegal seek, would not tell the user that the file is
  // a pipe. The last case shows that file names have control bytes spelled out too.
  const Case cases[] = {
      {"gone.txt", ENOENT, "wordwarden: gone.txt: No such file or directory\n"},
      {"docs", EISDIR, "wordwarden: docs: Is a directory\n"},
      {"secret.txt", EACCES, "wordwarden: secret.txt: Permission denied\n"},
      {"fifo", ESPIPE, "wordwarden: fifo: not a regular file\n"},
      {"a\x1b[2Jb", ENOENT, "wordwarden: a\\x1b[2Jb: No such file or directory\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::UnreadableFileText(c.name, c.error), c.text);
}

}  // namespace
