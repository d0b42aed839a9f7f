// The program's options: what each command line asks for, and the texts it prints.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "version.h"

namespace {

using shell::StartAction;

shell::CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "wordwarden");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();  // getopt_long names a wrong option there
  shell::CommandLine line = shell::ParseCommandLine(static_cast<int>(args.size()), argv.data());
  testing::internal::GetCapturedStderr();
  return line;
}

TEST(CommandLineTest, EachCommandLineAsksForOneAction) {
  struct Case {
    std::vector<std::string> args;
    StartAction action;
    bool pcConsole;
  };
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
      {{"letter.txt"}, StartAction::ShowUsageError, false},
      {{"--", "--help"}, StartAction::ShowUsageError, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    shell::CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.pcConsole, c.pcConsole) << shown;
  }
  // Parsing again starts afresh.
  EXPECT_EQ(Parse({"-h"}).action, StartAction::ShowHelp);
}

TEST(CommandLineTest, TheHelpNamesEveryPlaceOfTheMasterDictionaryInOrder) {
  std::string help = shell::HelpText(
      {"DICT.DAT", "/opt/ww/share/wordwarden/DICT.DAT", "/usr/share/wordwarden/DICT.DAT"});
  std::size_t here = help.find("  DICT.DAT in the current directory\n");
  std::size_t beside = help.find("  /opt/ww/share/wordwarden/DICT.DAT\n");
  std::size_t data = help.find("  /usr/share/wordwarden/DICT.DAT\n");
  ASSERT_NE(here, std::string::npos) << help;
  EXPECT_LT(here, beside);
  EXPECT_LT(beside, data);
  EXPECT_NE(data, std::string::npos);
  for (const char* option : {"--pc-console", "-h, --help", "--version", "WORDWARDEN_CONSOLE=pc"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, TheVersionAndTheUsageErrorSayWhatTheyShould) {
  EXPECT_EQ(shell::VersionText(), std::string("wordwarden ") + wordwarden::Version + "\n");
  shell::CommandLine named;
  named.unexpectedArgument = "a\x1b[2Jb";
  std::string usage = shell::UsageErrorText(named);
  EXPECT_NE(usage.find("'a\\x1b[2Jb'"), std::string::npos) << usage;
  EXPECT_EQ(shell::UsageErrorText({}).rfind("Usage: wordwarden", 0), 0u);
}

}  // namespace
