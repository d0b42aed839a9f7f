// wordwarden-dict and wordwarden-list run as a script would run them: files in, bytes and exit
// codes out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int code = -1;
  std::string out, err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int tests = 0;
    dir = fs::temp_directory_path() /
          ("ww-tools-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }

  // Runs the tool in the scratch folder.
  ToolRun Tool(const char* tool, const std::vector<std::string>& args) {
    std::string command = "cd " + Quoted(dir.string()) + " && " + Quoted(tool);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((dir / ".out").string()) + " 2>" + Quoted((dir / ".err").string());
    int status = std::system(command.c_str());
    ToolRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWhole(dir / ".out");
    run.err = ReadWhole(dir / ".err");
    return run;
  }
  ToolRun Dict(const std::vector<std::string>& args) { return Tool(WW_DICT_TOOL, args); }
  ToolRun List(const std::vector<std::string>& args) { return Tool(WW_LIST_TOOL, args); }

  fs::path dir;
};

TEST_F(ToolsTest, DictMakesAnUpperCaseSortedCrLfDictionaryWithoutDuplicates) {
  std::string list =
      Write("words", "zebra\nCat\ncat's\r\ncats\nCAT\n\nna\xC3\xAFve\nR2D2\nice-cream\n" +
                         std::string(81, 'q') + "\ncat");
  ToolRun run = Dict({list, "out.dat"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadWhole(dir / "out.dat"), "CAT\r\nCAT'S\r\nCATS\r\nZEBRA\r\n");
  EXPECT_NE(run.err.find("left out 3 lines"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("left out 1 words longer than 80"), std::string::npos) << run.err;

  ToolRun toStandardOutput = Dict({list});
  EXPECT_EQ(toStandardOutput.code, 0);
  EXPECT_EQ(toStandardOutput.out, "CAT\r\nCAT'S\r\nCATS\r\nZEBRA\r\n");
  EXPECT_EQ(Dict({"--check", "out.dat"}).code, 0);
}

TEST_F(ToolsTest, DictCannotReadOrWrite) {
  EXPECT_EQ(Dict({"missing"}).code, 2);
  EXPECT_EQ(Dict({dir.string()}).code, 2);
  std::string list = Write("words", "cat\n");
  ToolRun run = Dict({list, (dir / "no" / "such" / "out.dat").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos);
  EXPECT_EQ(Dict({}).code, 2);
}

TEST_F(ToolsTest, DictCheckNamesTheFirstFaultByLine) {
  struct Case {
    const char* what;
    std::string dictionary;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"valid", "A\r\nCAT\r\nCAT'S\r\nCATS\r\n", 0, ""},
      {"repeated and empty lines do no harm", "A\r\n\r\nA\r\nB", 0, ""},
      {"out of order", "A\r\nCATS\r\nCAT\r\nB\r\n", 1, ":3: out of order"},
      {"lower case", "A\r\nBb\r\n", 1, ":2: lower case"},
      {"LF without CR", "A\r\nB\nC\r\n", 1, ":2: LF without CR"},
      {"over 80 bytes", "A\r\n" + std::string(81, 'Z') + "\r\n", 1, ":2: line of 81 bytes"},
      {"nothing after a Ctrl-Z counts",
       "A\r\n\x1A"
       "b\r\n",
       0, ""},
  };
  for (const Case& c : cases) {
    ToolRun run = Dict({"--check", Write("check.dat", c.dictionary)});
    EXPECT_EQ(run.code, c.code) << c.what << run.err;
    if (c.code == 1) {
      EXPECT_NE(run.err.find("check.dat" + c.message), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(Dict({"--check", "missing.dat"}).code, 2);
  EXPECT_EQ(Dict({"--check", dir.string()}).code, 2);
}

TEST_F(ToolsTest, ListPrintsUnknownOccurrencesInDocumentOrderAsTheyStand) {
  std::string dictionary = Write("user.dat", "A\r\nCAT\r\nSAT\r\nTHE\r\n");
  std::string document = Write("letter.txt", "The cat sat\r\non teh Mat; Teh\r\nend.");
  ToolRun run = List({document, dictionary});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "on\nteh\nMat\nTeh\nend\n");
  ToolRun placed = List({"--positions", document, dictionary});
  EXPECT_EQ(placed.out, "2:1: on\n2:4: teh\n2:8: Mat\n2:13: Teh\n3:1: end\n");
  EXPECT_EQ(List({Write("known.txt", "A cat."), dictionary}).code, 0);
  EXPECT_EQ(List({Write("known.txt", "A cat."), dictionary}).out, "");
}

TEST_F(ToolsTest, ListUsesTheMasterDictionaryByDefault) {
  Write("DICT.DAT", "KNOWN\r\n");
  ToolRun run = List({Write("letter.txt", "known unknown")});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "unknown\n");
}

TEST_F(ToolsTest, ListReportsLimitsAndTroubleOnStandardError) {
  std::string dictionary = Write("empty.dat", "");
  std::string many;
  for (int i = 0; i < 101; ++i)
    many += "x" + std::string(1, char('a' + i / 26)) + char('a' + i % 26) + " ";
  ToolRun overflow = List({Write("many.txt", many), dictionary});
  EXPECT_EQ(overflow.code, 1);
  EXPECT_EQ(std::count(overflow.out.begin(), overflow.out.end(), '\n'), 100);
  EXPECT_NE(overflow.err.find("too many unknown words"), std::string::npos);

  std::string words;
  for (int i = 0; i <= 8000; ++i) words += "a ";
  ToolRun tooMany = List({Write("long.txt", words), dictionary});
  EXPECT_EQ(tooMany.code, 2);
  EXPECT_EQ(tooMany.out, "");
  EXPECT_NE(tooMany.err.find("too many words"), std::string::npos);

  EXPECT_EQ(List({"missing.txt", dictionary}).code, 2);
  EXPECT_EQ(List({Write("a.txt", "a"), "missing.dat"}).code, 2);
  EXPECT_EQ(List({dir.string(), dictionary}).code, 2);
  EXPECT_EQ(List({}).code, 2);
  EXPECT_EQ(List({"--bogus", "a.txt"}).code, 2);
}

}  // namespace
