// wordwarden-dict and wordwarden-list run as a script would run them: files in, bytes and exit
// codes out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the two command-line tools as separate processes and checks their exit codes, standard
// output and standard error. Each test gets an empty scratch folder, writes its inputs there with
// Write, and starts a tool through Tool, which passes quoted arguments, or through Bash, which
// takes a shell line with pipes and redirections. Both send the output to files in that folder and
// read it back into a ToolRun, so a second run replaces the first one's files but not its ToolRun.
// The folder and the locale are the state the helpers share.
struct ToolRun {
  int code = -1;
  std::string out, err;
};

// Wraps text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again, so don't becomes 'don'\''t'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Reads in binary, so CR LF and stray bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which an expected text then fails to match.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolsTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side apart, and the static counter does the
  // same for the tests within one process.
  void SetUp() override {
    static int tests = 0;
    dir = fs::temp_directory_path() /
          ("ww-tools-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
    // Process ids come round again, so a folder of the same name may be left from a run that ended
    // before TearDown.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces a file of the same name, which lets loops reuse one name, and returns the full path.
  // The stream is a temporary that closes at the end of its statement, so the bytes are written
  // before a tool starts. A name with a folder in it needs that folder made first.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }

  // Runs the tool in the scratch folder.
  ToolRun Tool(const char* tool, const std::vector<std::string>& args) {
    // The change of folder comes first, so that relative arguments and a DICT.DAT written by the
    // test are found in the scratch folder. LC_ALL is set for this one command and does not touch
    // the test program.
    std::string command =
        "cd " + Quoted(dir.string()) + " && LC_ALL=" + Quoted(locale) + " " + Quoted(tool);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((dir / ".out").string()) + " 2>" + Quoted((dir / ".err").string());
    int status = std::system(command.c_str());
    ToolRun run;
    // The status is the shell's. If the shell did not exit normally, or could not be started, the
    // code is -1, which no test expects.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWhole(dir / ".out");
    run.err = ReadWhole(dir / ".err");
    return run;
  }
  // Runs a bash command line in the scratch folder, $LIST and $DICT naming the tools.
  ToolRun Bash(const std::string& line) {
    // LIST and DICT are set inside the script, so a line can use them at once. The locale member
    // plays no part here: a line that depends on the locale sets LC_ALL itself.
    std::string script = "LIST=" + Quoted(WW_LIST_TOOL) + "; DICT=" + Quoted(WW_DICT_TOOL) +
                         "; cd " + Quoted(dir.string()) + " && " + line;
    // The redirections belong to the whole bash process, so they collect the output of each
    // command in the line unless the line redirects it elsewhere. The exit code is that of the
    // last command, in a pipeline the rightmost one.
    std::string command = "bash -c " + Quoted(script) + " >" + Quoted((dir / ".out").string()) +
                          " 2>" + Quoted((dir / ".err").string());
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
  std::string locale = "C.UTF-8";  // what Tool runs in
};

TEST_F(ToolsTest, DictMakesAnUpperCaseSortedCrLfDictionaryWithoutDuplicates) {
  // The list mixes LF and CR LF, holds an empty line, and ends without a line end. Cat, CAT and
  // cat must become one entry, and the 81 letters are one more than an entry may have.
  std::string list =
      Write("words", "zebra\nCat\ncat's\r\ncats\nCAT\n\nna\xC3\xAFve\nR2D2\nice-cream\n" +
                         std::string(81, 'q') + "\ncat");
  locale = "C";
  ToolRun run = Dict({list, "out.dat"});
  EXPECT_EQ(run.code, 0) << run.err;
  // CAT'S stands before CATS because the apostrophe (0x27) is lower than S (0x53). In the C locale
  // the accented word counts as a line with foreign bytes, so it is absent here.
  EXPECT_EQ(ReadWhole(dir / "out.dat"), "CAT\r\nCAT'S\r\nCATS\r\nZEBRA\r\n");
  EXPECT_NE(run.err.find("left out 1 line holding digits"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("left out 1 line holding hyphens"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("left out 1 line holding bytes other"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("left out 1 word longer than 80"), std::string::npos) << run.err;

  locale = "C.UTF-8";  // the accented word is kept
  // With no output name the dictionary goes to standard output, so out.dat still holds the result
  // of the first run when it is checked below.
  ToolRun toStandardOutput = Dict({list});
  EXPECT_EQ(toStandardOutput.code, 0);
  EXPECT_EQ(toStandardOutput.out, "CAT\r\nCAT'S\r\nCATS\r\nNA\xC3\x8FVE\r\nZEBRA\r\n");
  EXPECT_EQ(Dict({"--check", "out.dat"}).code, 0);
}

// Dictionaries made from small word lists of three languages, UTF-8 and Latin-1: composed,
// upper-cased by the Unicode rule (the ligature of cœur as OE), in code point order, the elided
// "L'" and "D'" kept.
TEST_F(ToolsTest, DictMakesUtf8DictionariesOfFrenchGermanAndSpanishLists) {
  struct Case {
    const char* language;
    std::vector<std::string> options;
    std::string list, dictionary, leftOut;
  };
  // Literals are cut after a hexadecimal escape when the next letter is itself a hexadecimal
  // digit, as between \x89 and "cole": the escape would otherwise take in the c. In the French
  // list the composed and the decomposed spelling of été give one entry, and the curly apostrophe
  // of d’ becomes a straight one. In the German list ß becomes the capital ẞ, not SS.
  const Case cases[] = {
      {"French",
       {},
       "\xC3\xA9t\xC3\xA9\n\xC3\x89"
       "cole\nl'\nd\xE2\x80\x99\nc\xC5\x93ur\n\xC3\xA0\n"
       "vingt-deux\nFran\xC3\xA7"
       "ais\n1er\ne\xCC\x81t\xC3\xA9\n",
       "COEUR\r\nD'\r\nFRAN\xC3\x87"
       "AIS\r\nL'\r\n\xC3\x80\r\n\xC3\x89"
       "COLE\r\n"
       "\xC3\x89T\xC3\x89\r\n",
       "left out 1 line holding digits"},
      {"German",
       {},
       "Stra\xC3\x9F"
       "e\n\xC3\x84rger\n\xC3\xBC"
       "ber\nMa\xC3\x9F\nUmlaut\nE-Mail\n",
       "MA\xE1\xBA\x9E\r\nSTRA\xE1\xBA\x9E"
       "E\r\nUMLAUT\r\n\xC3\x84RGER\r\n\xC3\x9C"
       "BER\r\n",
       "left out 1 line holding hyphens"},
      {"Spanish",
       {},
       "ni\xC3\xB1o\nA\xC3\x91O\nma\xC3\xB1"
       "ana\n\xC2\xBFqu\xC3\xA9\n\xC3\xA1rbol\n",
       "A\xC3\x91O\r\nMA\xC3\x91"
       "ANA\r\nNI\xC3\x91O\r\n\xC3\x81RBOL\r\n",
       "left out 1 line holding characters other than letters"},
      {"Latin-1", {"--latin1"}, "caf\xE9\nna\xEFve\n", "CAF\xC3\x89\r\nNA\xC3\x8FVE\r\n", ""},
      {"Latin-1 read as UTF-8",
       {},
       "caf\xE9\nna\xEFve\ncat\n",
       "CAT\r\n",
       "left out 2 lines holding bytes that are no UTF-8 character"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(Write("list", c.list));
    args.push_back("out.dat");
    ToolRun run = Dict(args);
    EXPECT_EQ(run.code, 0) << c.language << run.err;
    EXPECT_EQ(ReadWhole(dir / "out.dat"), c.dictionary) << c.language;
    // The Latin-1 row expects nothing to be left out and has an empty note, so only its exit code
    // and dictionary are compared.
    if (!c.leftOut.empty()) {
      EXPECT_NE(run.err.find(c.leftOut), std::string::npos) << c.language << run.err;
    }
    // What the maker writes must pass its own checker, which ties the two rules for order and
    // upper case together.
    EXPECT_EQ(Dict({"--check", "out.dat"}).code, 0) << c.language;
  }
}

// The lister's words by the locale's rule: Unicode letters and marks in a UTF-8 locale, A..Z
// and a..z in the C locale; an apostrophe only between letters in both.
TEST_F(ToolsTest, ListFindsWordsByTheLocalesRule) {
  // The dictionary holds L' and ÉTÉ but not the joined word, so l'été is known only as an elision
  // followed by a word. It has IL but no QU', which is why qu'il is listed.
  Write("words", "caf\xC3\xA9\nna\xC3\xAFve\nhello\ndon't\nl'\n\xC3\xA9t\xC3\xA9\nil\n");
  ASSERT_EQ(Dict({"words", "D.DAT"}).code, 0);
  struct Case {
    const char* what;
    std::string text, utf8, c;
  };
  // In the C locale a byte above 127 ends a word: café leaves caf, and naïve leaves na and ve. An
  // apostrophe before such a byte is no longer between letters, so l'été gives l and t. The
  // straight don't is plain ASCII and stays known in both locales.
  const Case cases[] = {
      {"accents", "caf\xC3\xA9 na\xC3\xAFve CAF\xC3\x89", "", "caf\nna\nve\nCAF\n"},
      {"a combining mark", "cafe\xCC\x81", "", "cafe\n"},
      {"straight quotes around a word, a lone one", "'hello' ' ''", "", ""},
      {"curly quotes around a word", "\xE2\x80\x98hello\xE2\x80\x99", "", ""},
      {"curly and straight apostrophes in a word", "don\xE2\x80\x99t don't", "", "don\nt\n"},
      {"an elision", "l'\xC3\xA9t\xC3\xA9 l\xE2\x80\x99\xC3\xA9t\xC3\xA9", "", "l\nt\nl\nt\n"},
      {"an elision the dictionary lacks", "qu'il", "qu'il\n", "qu'il\n"},
      {"digits", "x1y", "x\ny\n", "x\ny\n"},
      {"a byte that is no UTF-8", "caf\xE9 ", "caf\n", "caf\n"},
      {"a longer word", "na\xC3\xAFvet\xC3\xA9", "na\xC3\xAFvet\xC3\xA9\n", "na\nvet\n"},
  };
  // Both runs read the same document and dictionary, so a difference between them comes from the
  // locale alone.
  for (const Case& c : cases) {
    Write("doc.txt", c.text + "\n");
    locale = "C.UTF-8";
    EXPECT_EQ(List({"-d", "D.DAT", "doc.txt"}).out, c.utf8) << c.what << " in UTF-8";
    locale = "C";
    EXPECT_EQ(List({"-d", "D.DAT", "doc.txt"}).out, c.c) << c.what << " in C";
  }
}

// The pipe answers a quoted word as the word, and a lone apostrophe not at all; on the PC
// screen's rule (--like-screen) the quotes stay letters.
TEST_F(ToolsTest, QuotesAroundAWordAreNoPartOfIt) {
  Write("words", "hello\n");
  ASSERT_EQ(Dict({"words", "D.DAT"}).code, 0);
  ToolRun pipe = Bash("printf \"'helo' ' x\\n\" | LC_ALL=C.UTF-8 \"$LIST\" -a -d D.DAT");
  // The answer gives the word, the number of suggestions and the offset. The offset is 1 because
  // the opening quote takes place 0, though it is not part of the word.
  EXPECT_NE(pipe.out.find("& helo 1 1: hello\n"), std::string::npos) << pipe.out;
  EXPECT_EQ(pipe.out.find("'helo'"), std::string::npos) << pipe.out;
  Write("doc.txt", "'hello' x\n");
  // Here the quotes belong to the word, so 'hello' differs from the HELLO in the dictionary and is
  // listed.
  EXPECT_EQ(List({"--like-screen", "-d", "D.DAT", "doc.txt"}).out, "'hello'\nx\n");
}

TEST_F(ToolsTest, DictCannotReadOrWrite) {
  EXPECT_EQ(Dict({"missing"}).code, 2);
  EXPECT_EQ(Dict({dir.string()}).code, 2);
  std::string list = Write("words", "cat\n");
  // The folders no and such do not exist, and the tool is expected to report this rather than make
  // them.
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
      {"empty lines do no harm", "A\r\n\r\nB", 0, ""},
      {"a repeated line", "A\r\n\r\nA\r\nB", 1, ":3: twice"},
      {"UTF-8 in upper case", "CAF\xC3\x89\r\nNA\xC3\x8FVE\r\n", 0, ""},
      {"not UTF-8", "CAF\xC9\r\n", 1, ":1: not UTF-8"},
      {"accented lower case", "CAF\xC3\xA9\r\n", 1, ":1: not composed upper case"},
      {"decomposed", "CAFE\xCC\x81\r\n", 1, ":1: not composed upper case"},
      {"in code point order", "CAFE\r\nCAF\xC3\x89\r\nCAFF\r\n", 1, ":3: out of order"},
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
    // The path ends in check.dat, so joining the name and the message also pins the line number
    // that follows it.
    if (c.code == 1) {
      EXPECT_NE(run.err.find("check.dat" + c.message), std::string::npos) << run.err;
    }
  }
  // A file that cannot be read gives 2, apart from the 1 that means a fault was found in the
  // dictionary.
  EXPECT_EQ(Dict({"--check", "missing.dat"}).code, 2);
  EXPECT_EQ(Dict({"--check", dir.string()}).code, 2);
}

// A dictionary by language: made from the Debian word list into the user's data folder, found
// there by its tag, and listed with the others. $PWD/data is the XDG data folder.
TEST_F(ToolsTest, DictLanguageMakesTheTagsDictionaryInTheUsersFolder) {
  fs::create_directories(dir / "lists");
  Write("lists/french", "lettre\nBonjour\nmaison\nlettre\nici\n");
  Write("lettre.txt", "Bonjour, une lettre.\n");
  Write("elision.txt", "Jusqu'ici, qu'une lettre.\n");
  // $PWD stays as text here and is expanded by bash after the change to the scratch folder. The
  // settings stand directly before a command and hold for that command only, so the user's real
  // data folder is not touched.
  const std::string env = "WORDWARDEN_WORD_LISTS=$PWD/lists XDG_DATA_HOME=$PWD/data ";
  ToolRun made = Bash(env + "$DICT --language fr");
  EXPECT_EQ(made.code, 0) << made.err;
  // French elides que and its compounds, which Debian's list lacks: they are added.
  const std::string french =
      "BONJOUR\r\nICI\r\nJUSQU'\r\nLETTRE\r\nLORSQU'\r\nMAISON\r\nPRESQU'\r\nPUISQU'\r\nQU'\r\n"
      "QUELQU'\r\nQUOIQU'\r\n";
  EXPECT_EQ(ReadWhole(dir / "data/wordwarden/fr.DAT"), french);
  EXPECT_NE(made.err.find("made " + (dir / "data/wordwarden/fr.DAT").string() + " from " +
                          (dir / "lists/french").string() + "; use it with -d fr\n"),
            std::string::npos)
      << made.err;
  // A region's tag takes its language's list, under its own name.
  EXPECT_EQ(Bash(env + "$DICT --language=fr_CA").code, 0);
  EXPECT_EQ(ReadWhole(dir / "data/wordwarden/fr_CA.DAT"), french);
  for (const char* form : {"", "--like-screen ", "--suggest "}) {
    ToolRun listed = Bash(env + "$LIST " + form + "-d fr lettre.txt");
    EXPECT_EQ(listed.code, 1) << form << listed.err;
    // Only the first three characters are compared, since --suggest may add suggestions after the
    // word.
    EXPECT_EQ(listed.out.substr(0, 3), "une") << form;
  }
  ToolRun elided = Bash(env + "$LIST -d fr elision.txt");
  EXPECT_EQ(elided.out, "qu'une\n") << "jusqu'ici is JUSQU' and ICI; UNE is unknown";
  // The settings come after the pipe sign because they are meant for the lister, not for echo. The
  // star answers lettre, and une has no suggestion and starts at offset 7, after six letters and a
  // space.
  ToolRun piped = Bash("echo lettre une | " + env + "$LIST -a -d fr");
  EXPECT_NE(piped.out.find("\n*\n# une 7\n"), std::string::npos) << piped.out << piped.err;
}

TEST_F(ToolsTest, DictLanguageSaysWhatIsMissing) {
  const std::string env = "WORDWARDEN_WORD_LISTS=$PWD/none XDG_DATA_HOME=$PWD/data ";
  struct Case {
    std::string args, message;
  };
  // A tag with a list of its own names that list, as de_CH does with swiss, and the message gives
  // the package to install for it. The folder none is not created, so no list can be found.
  const Case cases[] = {
      {"--language de_CH", "wordwarden-dict: de_CH: the word list " +
                               (dir / "none/swiss").string() +
                               " is not installed; install it with: sudo apt-get install wswiss\n"},
      {"--language en_GB",
       "wordwarden-dict: en_GB: the word list " + (dir / "none/british-english").string() +
           " is not installed; install it with: sudo apt-get install wbritish\n"},
      {"--language xx",
       "wordwarden-dict: xx: no word list known for this language; known: ca, da, de, de_CH, "
       "de_DE, en_CA, en_GB, en_US, es, fr, it, nb, nl, nn, no, pl, pt, pt_BR, pt_PT, sv\n"},
      {"--language fr words.txt", "wordwarden-dict: --language takes a language tag alone\n"},
      {"--language fr --merge", "wordwarden-dict: --language takes a language tag alone\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Bash(env + "$DICT " + c.args);
    EXPECT_EQ(run.code, 2) << c.args;
    // Only the start of the error text is compared, so more lines may follow the message.
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.args;
  }
  EXPECT_FALSE(fs::exists(dir / "data")) << "a failed --language made the data folder";
}

TEST_F(ToolsTest, ListDictionariesNamesWhatEachNameFinds) {
  Write("DICT.DAT", "KNOWN\r\n");
  fs::create_directories(dir / "data/wordwarden");
  Write("data/wordwarden/fr.DAT", "LETTRE\r\n");
  Write("data/wordwarden/en_GB.DAT", "COLOUR\r\n");
  Write("data/wordwarden/personal.txt", "mine\n");
  for (const char* option : {"-D", "--list-dictionaries"}) {
    ToolRun run = Bash(std::string("XDG_DATA_HOME=$PWD/data $LIST ") + option);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string data = (dir / "data/wordwarden").string();
    // The comparison stops at the end of the fr line, so dictionaries listed after it do not
    // matter. If no "fr " is found, npos + 1 wraps to 0, the text compared is empty and the test
    // fails.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find("fr ")) + 1),
              "DICT DICT.DAT\nen_GB " + data + "/en_GB.DAT\nfr " + data + "/fr.DAT\n")
        << run.out;
    EXPECT_EQ(run.out.find("personal"), std::string::npos) << run.out;
  }
}

// The Debian list itself, as a user would: install wfrench, make fr, check a French letter.
TEST_F(ToolsTest, DictLanguageFromTheInstalledFrenchList) {
  // The list comes from a system package, so the test is skipped on a machine without it.
  if (!fs::exists("/usr/share/dict/french")) GTEST_SKIP() << "wfrench is not installed";
  Write("lettre.txt", "Bonjour, voici une lettre pour vous: xyzzy.\n");
  ToolRun made = Bash("XDG_DATA_HOME=$PWD/data $DICT --language fr");
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(Dict({"--check", (dir / "data/wordwarden/fr.DAT").string()}).code, 0);
  ToolRun listed = Bash("XDG_DATA_HOME=$PWD/data $LIST -d fr lettre.txt");
  EXPECT_EQ(listed.code, 1) << listed.err;
  EXPECT_EQ(listed.out, "xyzzy\n");
}

TEST_F(ToolsTest, ListPrintsUnknownOccurrencesInDocumentOrderAsTheyStand) {
  // The dictionary lacks ON, MAT and END, so those are listed along with both spellings of teh.
  std::string dictionary = Write("user.dat", "A\r\nCAT\r\nSAT\r\nTHE\r\n");
  std::string document = Write("letter.txt", "The cat sat\r\non teh Mat; Teh\r\nend.");
  for (const char* mode : {"--format=words", "--like-screen"}) {
    ToolRun run = List({mode, "-d", dictionary, document});
    EXPECT_EQ(run.code, 1) << mode;
    EXPECT_EQ(run.out, "on\nteh\nMat\nTeh\nend\n") << mode;
    // Lines and columns count from 1, and CR LF ends one line. In "on teh Mat; Teh" the words
    // start at columns 1, 4, 8 and 13. A repeated word is listed at each place, in the letter case
    // it has there.
    ToolRun placed = List({mode, "--positions", "-d", dictionary, document});
    EXPECT_EQ(placed.out, "2:1: on\n2:4: teh\n2:8: Mat\n2:13: Teh\n3:1: end\n") << mode;
    ToolRun known = List({mode, "-d", dictionary, Write("known.txt", "A cat.")});
    EXPECT_EQ(known.code, 0) << mode;
    EXPECT_EQ(known.out, "") << mode;
  }
}

TEST_F(ToolsTest, ListUsesTheMasterDictionaryByDefault) {
  Write("DICT.DAT", "KNOWN\r\n");
  // No -d is given: the lister picks up DICT.DAT from the folder it runs in.
  ToolRun run = List({Write("letter.txt", "known unknown")});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "unknown\n");
}

// Past the screen's limits the whole input counts; --like-screen keeps the screen's result.
TEST_F(ToolsTest, ListChecksWholeInputsUnlessLikeTheScreen) {
  Write("DICT.DAT", "A\r\nKNOWN\r\n");
  std::string many;
  // Makes 101 different words, from xaa for i = 0 to xdw for i = 100, where 100 / 26 is 3 and 100
  // % 26 is 22. That is one more than the 100 lines the screen mode gives.
  for (int i = 0; i < 101; ++i)
    many += "x" + std::string(1, char('a' + i / 26)) + char('a' + i % 26) + " ";
  std::string words;
  // The bound is included, so there are 8001 known words and the typo added later is word 8002.
  // The whole check must still reach it.
  for (int i = 0; i <= 8000; ++i) words += "a ";
  struct Case {
    const char* what;
    std::string document;
    int wholeCode;
    std::string wholeOut;
    int screenCode;
    std::size_t screenLines;
    std::string screenNotice;
  };
  // An empty wholeOut means the output is not compared in the loop; the 101 lines of that case are
  // counted after it. An empty screenNotice is found in any text, so those rows ask nothing of the
  // standard error.
  const Case cases[] = {
      {"a typo past byte 64000", std::string(64100, ' ') + "known teh", 1, "teh\n", 0, 0, ""},
      {"a typo after a Ctrl-Z", "known\x1A teh", 1, "teh\n", 0, 0, ""},
      {"101 unknown occurrences", many, 1, "", 1, 100, "too many unknown words"},
      {"8001 words", words + "teh", 1, "teh\n", 2, 0, "too many words"},
  };
  for (const Case& c : cases) {
    std::string document = Write("doc.txt", c.document);
    ToolRun whole = List({document});
    EXPECT_EQ(whole.code, c.wholeCode) << c.what << whole.err;
    EXPECT_EQ(whole.err, "") << c.what;
    if (!c.wholeOut.empty()) {
      EXPECT_EQ(whole.out, c.wholeOut) << c.what;
    }
    ToolRun screen = List({"--like-screen", document});
    EXPECT_EQ(screen.code, c.screenCode) << c.what;
    EXPECT_EQ(std::count(screen.out.begin(), screen.out.end(), '\n'), c.screenLines) << c.what;
    EXPECT_NE(screen.err.find(c.screenNotice), std::string::npos) << c.what << screen.err;
  }
  ToolRun all = List({Write("many.txt", many)});
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 101);
}

TEST_F(ToolsTest, ListReadsEveryKindOfInput) {
  Write("DICT.DAT", "KNOWN\r\n");
  Write("a.txt", "known teh\n");
  Write("b.txt", "wrod known");
  struct Case {
    const char* line;
    std::string out;
  };
  // These forms need a shell, and <( ) needs bash. In the FIFO case the writer runs in the
  // background, because opening a FIFO waits for the other end: in the foreground cat would block
  // and the lister would never start.
  const Case cases[] = {
      {"$LIST a.txt b.txt", "teh\nwrod\n"},
      {"$LIST --format=gnu a.txt - < b.txt", "a.txt:1:7: teh\n<stdin>:1:1: wrod\n"},
      {"$LIST < a.txt", "teh\n"},
      {"cat a.txt b.txt | $LIST", "teh\nwrod\n"},
      {"cat b.txt | $LIST /dev/stdin", "wrod\n"},
      {"$LIST <(cat a.txt)", "teh\n"},
      {"mkfifo fifo && (cat b.txt > fifo &) && $LIST fifo", "wrod\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Bash(c.line);
    EXPECT_EQ(run.code, 1) << c.line << run.err;
    EXPECT_EQ(run.out, c.out) << c.line;
    fs::remove(dir / "fifo");
  }
}

TEST_F(ToolsTest, ListNamesWhatFailsAndWhy) {
  Write("DICT.DAT", "KNOWN\r\n");
  Write("a.txt", "teh");
  struct Case {
    std::vector<std::string> args;
    std::string out, message;
  };
  // A document that cannot be read does not stop the others: teh from a.txt is still listed,
  // though the exit code is 2. A dictionary or personal list that cannot be read stops the run
  // before anything is listed.
  const Case cases[] = {
      {{"missing.txt", "a.txt"},
       "teh\n",
       "wordwarden-list: missing.txt: No such file or directory"},
      {{".", "a.txt"}, "teh\n", "wordwarden-list: .: Is a directory"},
      {{"-d", "no.dat", "a.txt"}, "", "wordwarden-list: no.dat: No such file or directory"},
      {{"--personal", "no.txt", "a.txt"}, "", "wordwarden-list: no.txt: No such file or directory"},
      {{"--bogus"}, "", "wordwarden-list: unrecognized option '--bogus'\nTry"},
      {{"--like-screen", "missing.txt"}, "", "wordwarden-list: missing.txt: No such file"},
      {{"--like-screen", "-"}, "", "wordwarden-list: -: --like-screen checks named files only, not standard input"},
      {{"--personal", "/dev/zero", "a.txt"}, "", "wordwarden-list: /dev/zero: not a regular file"},
  };
  for (const Case& c : cases) {
    ToolRun run = List(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_EQ(run.out, c.out) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A FIFO could go on for ever, and opening one waits for a writer: it is refused unopened.
  const char* fifoLines[] = {
      "timeout 60 $LIST -d d.fifo a.txt",
      "timeout 60 $LIST --personal d.fifo a.txt",
      "echo teh | timeout 60 $LIST -a -p d.fifo",
  };
  // The timeout turns a lister that waits on the FIFO into exit code 124, which fails the test
  // instead of hanging it. The FIFO is removed after each round so that the next mkfifo succeeds.
  for (const char* line : fifoLines) {
    ToolRun fifo = Bash("mkfifo d.fifo && " + std::string(line));
    EXPECT_EQ(fifo.code, 2) << line;
    EXPECT_EQ(fifo.err, "wordwarden-list: d.fifo: not a regular file\n") << line;
    fs::remove(dir / "d.fifo");
  }
}

// A dictionary that opens as a regular file and then fails every read (the system gives EIO for
// the start of a process's own memory): the lister says so and ends as in any trouble, rather
// than with the interactive program's run-time error report.
TEST_F(ToolsTest, ListNamesADictionaryThatCannotBeRead) {
  Write("a.txt", "teh cat");
  // The empty form is the plain listing. Its arguments are added before args.front() is used, so
  // the front is then -d.
  const std::vector<std::string> forms[] = {{}, {"--suggest"}, {"--format=gnu"}};
  for (const std::vector<std::string>& form : forms) {
    std::vector<std::string> args = form;
    args.insert(args.end(), {"-d", "/proc/self/mem", "a.txt"});
    ToolRun run = List(args);
    EXPECT_EQ(run.code, 2) << args.front();
    EXPECT_EQ(run.out, "") << args.front();
    EXPECT_EQ(run.err, "wordwarden-list: /proc/self/mem: Input/output error\n") << args.front();
  }
}

TEST_F(ToolsTest, ListHelpAndVersion) {
  ToolRun help = List({"-h"});
  EXPECT_EQ(help.code, 0);
  // With a start position of 0, rfind can match only at the beginning, so this checks how the help
  // starts without searching the rest.
  EXPECT_EQ(help.out.rfind("Usage: wordwarden-list [OPTION]... [FILE]...\n", 0), 0u);
  EXPECT_EQ(List({"--help"}).out, help.out);
  ToolRun version = List({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("wordwarden-list (Wordwarden) ", 0), 0u) << version.out;
  EXPECT_EQ(Dict({"--version"}).out.rfind("wordwarden-dict (Wordwarden) ", 0), 0u);
  EXPECT_EQ(Dict({"-h"}).code, 0);
}

// The help shows every option, the pipe mode's in a section of their own.
TEST_F(ToolsTest, ListHelpShowsThePipeModesOptions) {
  std::string help = List({"-h"}).out;
  std::size_t pipe = help.find("\nPipe mode");
  ASSERT_NE(pipe, std::string::npos) << help;
  // The line break and two spaces in each pattern require the option to open its own line, and the
  // search starts at the pipe heading so that an entry above it does not count.
  for (const char* option : {"\n  -a ", "\n  -l ", "\n  -d DICT ", "\n  -p LIST ", "\n  -v "})
    EXPECT_NE(help.find(option, pipe), std::string::npos) << option << help;
  // These are looked for after a space, not at the start of a line, so several may share one line.
  for (const char* ignored :
       {"-m", "-B", "-C", "-S", "-P", "-W N", "-T TYPE", "-i ENCODING", "--encoding=ENCODING"})
    EXPECT_NE(help.find(" " + std::string(ignored), pipe), std::string::npos) << ignored;
}

TEST_F(ToolsTest, ListKnowsTheWordsOfEveryDictionaryAndPersonalList) {
  std::string first = Write("first.dat", "A\r\nCAT\r\n");
  std::string second = Write("second.dat", "DOG\r\nZEBRA\r\n");
  std::string document = Write("doc.txt", "a cat, a dog, a zebra; Wordwarden and kthx");
  ToolRun both = List({"-d", first, "-d", second, document});
  EXPECT_EQ(both.out, "Wordwarden\nand\nkthx\n");
  struct Case {
    const char* format;
    std::string list;
  };
  // Exit code 0 shows that all three remaining words were taken from the list. The plain list
  // differs from the document in letter case, the /S after Wordwarden is not part of the word, and
  // the first aspell line is a header. The *cat line does not make cat unknown, since a dictionary
  // has it.
  const Case cases[] = {
      {"plain", "wordwarden\nAND\nKthx\n"},
      {"hunspell", "Wordwarden/S\nand\nkthx\n*cat\n"},
      {"aspell", "personal_ws-1.1 en 3 utf-8\nWordwarden\nand\nkthx\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = List({"-d", first, "-d", second, "--personal", Write("mine", c.list), document});
    EXPECT_EQ(run.code, 0) << c.format << run.out << run.err;
  }
}

TEST_F(ToolsTest, DictMergesListsAndDictionaries) {
  Write("words", "zebra\nCat\n");
  Write("more", "cat\r\ndog\r\n");
  Write("old.dat", "A\r\nCAT\r\nYAK\r\n");
  // A merge takes word lists and finished dictionaries alike, with LF or CR LF. Cat, cat and CAT
  // from the three files become one line. The output needs -o, because each plain argument is an
  // input.
  ToolRun run = Dict({"--merge", "words", "more", "old.dat", "-o", "out.dat"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadWhole(dir / "out.dat"), "A\r\nCAT\r\nDOG\r\nYAK\r\nZEBRA\r\n");
  // The single dash stands for standard input and can be mixed with named files.
  ToolRun toOutput = Bash("cat words | $DICT --merge - more");
  EXPECT_EQ(toOutput.out, "CAT\r\nDOG\r\nZEBRA\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--merge", "words", "missing"}, "wordwarden-dict: missing: No such file or directory"},
      {{"--check", "."}, "wordwarden-dict: .: Is a directory"},
      {{"words", "more", "out"}, "several word lists need --merge"},
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--check"}, "--check takes one dictionary"},
  };
  for (const Case& c : cases) {
    ToolRun failed = Dict(c.args);
    EXPECT_EQ(failed.code, 2) << c.message;
    EXPECT_NE(failed.err.find(c.message), std::string::npos) << failed.err;
  }
}

TEST_F(ToolsTest, DictChecksAStreamAsItComes) {
  ToolRun endless = Bash("yes ZEBRA | $DICT --check -");
  EXPECT_EQ(endless.code, 1);
  EXPECT_NE(endless.err.find("-:1: LF without CR"), std::string::npos) << endless.err;
  ToolRun piped = Bash("printf 'A\\r\\nB\\r\\n' | $DICT --check -");
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(piped.out, "-: valid, 2 lines\n");
}

TEST_F(ToolsTest, DictCountsInTheSingularForOne) {
  struct Case {
    std::vector<std::string> args;
    std::string list, message;
  };
  // Each message is met with one and with two, so both the singular and the plural are checked. In
  // the last row both words are too long and nothing is left for the dictionary, which still
  // counts as success.
  const Case cases[] = {
      {{"list"}, "cat\n", "wordwarden-dict: 1 word\n"},
      {{"list"}, "cat\ndog\n", "wordwarden-dict: 2 words\n"},
      {{"list"}, "cat\nR2D2\n", "left out 1 line holding digits"},
      {{"list"}, "cat\nR2D2\nC3PO\n", "left out 2 lines holding digits"},
      {{"list"}, "cat\n" + std::string(81, 'q') + "\n", "left out 1 word longer than 80"},
      {{"list"},
       std::string(81, 'q') + "\n" + std::string(82, 'q'),
       "left out 2 words longer than 80"},
  };
  for (const Case& c : cases) {
    Write("list", c.list);
    ToolRun run = Dict({"list", "out.dat"});
    EXPECT_EQ(run.code, 0) << c.message << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  Write("one.dat", "A\r\n");
  EXPECT_EQ(Dict({"--check", "one.dat"}).out, "one.dat: valid, 1 line\n");
  Write("two.dat", "A\r\nB\r\n");
  EXPECT_EQ(Dict({"--check", "two.dat"}).out, "two.dat: valid, 2 lines\n");
}

// Every mode, the pipe's too, says so when its answers cannot be written.
TEST_F(ToolsTest, ListReportsAStandardOutputThatCannotBeWritten) {
  Write("DICT.DAT", "KNOWN\r\n");
  Write("a.txt", "known teh\n");
  // /dev/full accepts being opened and fails each write with "No space left on device". Buffered
  // output may meet that error only when it is flushed, so success cannot be judged before then.
  // The redirection inside the line replaces the one Bash sets up.
  for (const char* line : {"$LIST a.txt >/dev/full", "$LIST -a <a.txt >/dev/full",
                           "$LIST -l <a.txt >/dev/full", "$LIST -v >/dev/full"}) {
    ToolRun run = Bash(line);
    EXPECT_EQ(run.code, 2) << line;
    EXPECT_EQ(run.err, "wordwarden-list: standard output: No space left on device\n") << line;
  }
}

// A word list where a dictionary belongs would flag every word: it is refused instead, by
// every mode that reads dictionaries, with how to make one.
TEST_F(ToolsTest, ListRefusesAWordListGivenAsADictionary) {
  Write("a.txt", "known teh\n");
  struct Dictionary {
    std::string bytes, reason;
  };
  // The first list has both faults, and the line ends are the one named. The second is in upper
  // case throughout and is refused for its line ends alone. The third has proper line ends, so the
  // letter case of its first line decides.
  const Dictionary notDictionaries[] = {
      {"known\nteh\n", "not a dictionary (its lines end in LF alone, not CR LF)"},
      {"KNOWN\nTEH\n", "not a dictionary (its lines end in LF alone, not CR LF)"},
      {"known\r\nteh\r\n", "not a dictionary (its first line holds lower case)"},
  };
  const char* const modes[] = {
      "$LIST -d words a.txt",
      "$LIST --suggest -d words a.txt",
      "$LIST --like-screen -d words a.txt",
      "$LIST -a -d words <a.txt",
      "$LIST -l -d words <a.txt",
  };
  const std::string howToMakeOne = "; make one with 'wordwarden-dict WORDLIST NAME.DAT'\n";
  for (const Dictionary& dictionary : notDictionaries) {
    Write("words", dictionary.bytes);
    for (const char* mode : modes) {
      ToolRun run = Bash(mode);
      EXPECT_EQ(run.code, 2) << mode << dictionary.bytes;
      EXPECT_EQ(run.out, "") << mode;
      // The whole error text is compared, so the reason and the advice must appear once, with
      // nothing around them.
      EXPECT_EQ(run.err, "wordwarden-list: words: " + dictionary.reason + howToMakeOne) << mode;
    }
  }
  // The master dictionary found here is judged too, and named by its place.
  Write("DICT.DAT", "KNOWN\nTEH\n");
  for (const char* line : {"$LIST a.txt", "$LIST -a <a.txt", "$LIST --like-screen a.txt"}) {
    ToolRun run = Bash(line);
    EXPECT_EQ(run.code, 2) << line;
    EXPECT_NE(run.err.find("DICT.DAT: not a dictionary (its lines end in LF alone"),
              std::string::npos)
        << line << run.err;
  }
}

TEST_F(ToolsTest, ListTakesEveryFileThatMayBeADictionary) {
  Write("a.txt", "known teh\n");
  struct Case {
    const char* what;
    std::string dictionary;
  };
  // These mark the limits of the refusal. A last line without an end is not an LF alone, lower
  // case counts only in the first line, and nothing after a Ctrl-Z is judged.
  const Case cases[] = {
      {"empty", ""},
      {"only a Ctrl-Z", "\x1A"},
      {"an empty first line", "\r\nKNOWN\r\n"},
      {"one line without its line end", "KNOWN"},
      {"CR alone", "KNOWN\rZEBRA\r"},
      {"lower case after the first line", "KNOWN\r\nbad\r\n"},
      {"an LF past a Ctrl-Z", "KNOWN\r\n\x1Ateh\n"},
  };
  for (const Case& c : cases) {
    Write("user.dat", c.dictionary);
    for (const char* mode : {"--format=words", "--like-screen"}) {
      ToolRun run = List({mode, "-d", "user.dat", "a.txt"});
      // Code 1 means the check ran and found unknown words; a refused dictionary would give 2. The
      // words themselves are not compared, because some of these dictionaries do not hold KNOWN.
      EXPECT_EQ(run.code, 1) << c.what << mode << run.err;
      EXPECT_EQ(run.err, "") << c.what << mode;
    }
    ToolRun pipe = Bash("$LIST -l -d user.dat <a.txt");
    // The -l mode ends with 0 even when it lists unknown words, unlike the two modes above.
    EXPECT_EQ(pipe.code, 0) << c.what << pipe.err;
    EXPECT_NE(pipe.out.find("teh\n"), std::string::npos) << c.what;
  }
}

// Memory limits break the address sanitizer's own reservations: the plain build tests this.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(ToolsTest, DictEndsCleanlyWhenMemoryRunsOut) {
  // The limit is in units of 1024 bytes and holds for the commands bash starts after it. The input
  // has no end, so the tool must run into the limit and then report it with code 2, not die by a
  // signal.
  ToolRun run = Bash("ulimit -v 60000; yes abcdefgh | $DICT -");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("wordwarden-dict: out of memory"), std::string::npos) << run.err;
}

// Two million distinct words, nearly all unknown, listed within an address space that holding
// them all at once would pass: the same lines as without the limit, in one stream and in
// parts (the threads sharing one malloc arena, as each would reserve its own).
TEST_F(ToolsTest, ListsMillionsOfDistinctWordsWithinBoundedMemory) {
  Write("DICT.DAT", "BAD\r\nKNOWN\r\n");
  ToolRun free =
      Bash("seq 1 2000000 | tr 0-9 a-j >words.txt && $LIST -j1 -d DICT.DAT words.txt >free.txt");
  ASSERT_EQ(free.code, 1) << free.err;
  for (const char* jobs : {"-j1", "-j4"}) {
    // The lister's exit code is saved before cmp replaces it. Different outputs end with 9,
    // because the 1 that cmp gives for a difference would look like the 1 expected for unknown
    // words. The limit ends with this bash process, so each round sets it anew.
    ToolRun bounded = Bash(std::string("ulimit -v 96000; MALLOC_ARENA_MAX=1 $LIST ") + jobs +
                           " -d DICT.DAT words.txt >bounded.txt; code=$?;"
                           " cmp -s free.txt bounded.txt && exit $code; exit 9");
    EXPECT_EQ(bounded.code, 1) << jobs;
    EXPECT_EQ(bounded.err, "") << jobs;
  }
}
#endif

}  // namespace
