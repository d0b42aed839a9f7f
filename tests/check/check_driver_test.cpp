// A check from the main menu's point of view: what is opened, what is shown, which dictionary
// the master name finds, the notices, the edit menu, and that everything is given back.
#include "check/check_driver.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "correct/correct_fixture.h"
#include "correct/corrections.h"
#include "engine/check_fixture.h"
#include "platform/pc/console.h"
#include "platform/pc/dos_memory.h"
#include "screen/direct_video.h"
#include "screen/frame_screen.h"
#include "screen/mouse_input.h"
#include "screen/screen_text.h"
#include "support/console_modes.h"
#include "support/screen_assertions.h"

namespace {

namespace fs = std::filesystem;

using check_testing::DictionaryOf;
using testing_support::RowText;
using testing_support::TrimmedRow;

// Drives check::CheckDocument as the main menu would, with scripted keys and a screen that can be
// read back. A test writes its files under dir, sets them with Paths, and calls RunCheck;
// afterwards it looks at the screen rows and at the session, which keeps its state from one run to
// the next within a test.
class CheckDriverTest : public check_testing::CheckFixture {
 protected:
  // The base set-up comes first, as the dictionary places below are built from its dir. The
  // starting directory is noted because some tests change it.
  void SetUp() override {
    CheckFixture::SetUp();
    check::BuildEditMenu();
    screen::DrawFrameScreen();
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    startDir = here;
    // No master dictionary anywhere unless a test puts one somewhere.
    lexicon::MasterDictionary = {(dir / "build" / "DICT.DAT").string(),
                                 (dir / "installed" / "DICT.DAT").string()};
  }
  // The working directory belongs to the whole process, so it is put back before the base cleans
  // up; otherwise the next test would start wherever this one ended.
  void TearDown() override {
    EXPECT_EQ(::chdir(startDir.c_str()), 0);
    CheckFixture::TearDown();
  }

  // Stored in members so that a second RunCheck, or a direct call of CheckDocument, uses the same
  // pair.
  void Paths(const std::string& document, const std::string& dictionary) {
    documentPath = document;
    dictionaryPath = dictionary;
  }

  // Runs a check with the keys; a check that wants one more key than given throws.
  void RunCheck(const std::string& keys) {
    // The keys are queued before the check starts. Together with the exception for a missing key,
    // the count of 0 left afterwards proves that the check took exactly the keys given.
    backend->TypeKeys(keys);
    check::CheckDocument(session, documentPath, dictionaryPath);
    EXPECT_EQ(backend->KeysLeft(), 0u);
  }

  // What must hold after a check, however it ended: both files closed, the document's buffer empty
  // and no dynamic memory in use.
  void ExpectAllGivenBack() {
    EXPECT_FALSE(platform::IsOpen(session.check.DocumentFile));
    EXPECT_FALSE(platform::IsOpen(session.check.DictionaryFile));
    EXPECT_TRUE(session.check.DocumentBuffer.empty());
    EXPECT_EQ(platform::DynamicMemory.inUse, 0u);
  }

  // Reads the columns where a text centred on an 80-column row would stand, so comparing with the
  // text checks its place too. For 25 characters, (80 - 25) / 2 = 27, and columns 27 to 51 are
  // read.
  std::string Centered(int row, std::string_view text) {
    int from = static_cast<int>(80 - text.size()) / 2;
    return RowText(row, from, from + static_cast<int>(text.size()) - 1);
  }

  std::string startDir;
  std::string documentPath, dictionaryPath;
  // Shared by the runs of one test, so leftovers of an earlier check would show in a later one;
  // tests that need a fresh state per case declare their own.
  check::CheckSession session;
};

TEST_F(CheckDriverTest, TheEditMenuLeavesRowFourteenEmpty) {
  const screen::Menu& edit = check::EditMenu;
  EXPECT_EQ(edit.Count, 3);
  // The letters behind the keys the tests below type in lower case: e edits, s shows, q quits.
  EXPECT_EQ(edit.HotKeys, "ESQ");
  EXPECT_EQ(edit.Items[2].Row, 16);
  EXPECT_EQ(edit.Items[2].Text, "Quit  -  Exit to the main menu");
}

TEST_F(CheckDriverTest, NothingHappensWithoutBothPaths) {
  std::string document = Write("letter.txt", "teh");
  // One path is missing in each pair; with no key scripted, a check that stopped to ask or to
  // report would throw.
  for (auto [doc, dict] :
       {std::pair{std::string(), std::string("DICT.DAT")}, std::pair{document, std::string()}}) {
    Paths(doc, dict);
    RunCheck("");
    // Progress texts and the file error appear on row 10, so an empty row means the check did not
    // begin.
    EXPECT_EQ(TrimmedRow(10), "");
  }
}

TEST_F(CheckDriverTest, AFileThatCannotBeOpenedIsReportedByTheNameGiven) {
  std::string document = Write("letter.txt", "teh");
  std::string dictionary = Write("user.dat", DictionaryOf({"THE"}));
  struct Case {
    std::string document, dictionary, reported;
  };
  // A missing file and a folder, tried first as the document and then as the dictionary; in each
  // case the name reported must be that of the file at fault and not of its partner.
  const Case cases[] = {
      {(dir / "missing.txt").string(), dictionary, (dir / "missing.txt").string()},
      {dir.string(), dictionary, dir.string()},
      {document, (dir / "none.dat").string(), (dir / "none.dat").string()},
      {document, dir.string(), dir.string()},
  };
  for (const Case& c : cases) {
    Paths(c.document, c.dictionary);
    // The one key acknowledges the message; no edit menu follows, or the check would ask for
    // another.
    RunCheck("x");
    // The path of the test's folder can be long enough to run on to the next row, so both rows are
    // joined before the search.
    EXPECT_NE((RowText(10) + RowText(11)).find("File Not Found - " + c.reported), std::string::npos)
        << c.reported;
    ExpectAllGivenBack();
  }
}

TEST_F(CheckDriverTest, TheMasterNameFindsTheNearestMasterDictionary) {
  // alpha stands at 0, beta at 6; each place holds a different dictionary to tell them apart.
  fs::create_directories(dir / "build");
  fs::create_directories(dir / "installed");
  fs::create_directories(dir / "work");
  std::string document = Write("letter.txt", "alpha beta");
  struct Case {
    const char* what;
    bool here, build, installed;
    std::vector<engine::Position> unknown;
  };
  // The unknown positions tell which dictionary was opened: none for the one here, beta at 6 for
  // the build tree's, which knows just ALPHA, and alpha at 0 for the installed one, which knows
  // just BETA.
  const Case cases[] = {
      {"current directory first", true, true, true, {}},
      {"then the build tree's", false, true, true, {6}},
      {"then the installed one", false, false, true, {0}},
  };
  // The bare name DICT.DAT is looked up from the current directory, so the tests stand in a folder
  // where its presence can be controlled.
  ASSERT_EQ(::chdir((dir / "work").c_str()), 0);
  for (const Case& c : cases) {
    // Takes away what the case before wrote in the two nearer places. The installed dictionary is
    // present in every case and needs no removal.
    fs::remove(dir / "work" / "DICT.DAT");
    fs::remove(dir / "build" / "DICT.DAT");
    if (c.here) Write("work/DICT.DAT", DictionaryOf({"ALPHA", "BETA"}));
    if (c.build) Write("build/DICT.DAT", DictionaryOf({"ALPHA"}));
    if (c.installed) Write("installed/DICT.DAT", DictionaryOf({"BETA"}));
    Paths(document, "DICT.DAT");
    // A check without unknown words ends by itself and would leave a key over; one with some stops
    // at the edit menu and needs the q.
    RunCheck(c.unknown.empty() ? "" : "q");
    EXPECT_EQ(session.check.UnknownList, c.unknown) << c.what;
    ExpectAllGivenBack();
  }
}

TEST_F(CheckDriverTest, FileNotFoundForTheMasterNameOnlyWhenNoPlaceHasIt) {
  // Standing in dir, which holds no DICT.DAT of its own; the build and installed places have none
  // yet either.
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  Paths(Write("letter.txt", "alpha"), "DICT.DAT");
  RunCheck("x");
  EXPECT_EQ(Centered(10, "File Not Found - DICT.DAT"), "File Not Found - DICT.DAT");
  // A user dictionary of that name in another folder is only ever that file.
  Write("build/DICT.DAT", DictionaryOf({"ALPHA"}));
  // The build tree now has a master dictionary, yet a name with a folder in it must not be led
  // there: the complaint has to name other/DICT.DAT.
  Paths(Write("letter.txt", "alpha"), (dir / "other" / "DICT.DAT").string());
  RunCheck("x");
  EXPECT_NE((RowText(10) + RowText(11)).find("other/DICT.DAT"), std::string::npos);
  ExpectAllGivenBack();
}

TEST_F(CheckDriverTest, AllWordsKnownEndsAfterTheScanWithoutTheEditMenu) {
  Paths(Write("letter.txt", "The cat.\r\n"), Write("user.dat", DictionaryOf({"CAT", "THE"})));
  // No key is scripted, so reaching the edit menu, or any pause, would fail the test.
  RunCheck("");
  EXPECT_EQ(Centered(10, check::ScanningText), check::ScanningText);
  EXPECT_TRUE(session.check.UnknownList.empty());
  ExpectAllGivenBack();
}

// Loading and scanning take long on a large document or dictionary: each text is on the
// terminal while its work runs.
TEST_F(CheckDriverTest, EachProgressTextIsShownBeforeItsWork) {
  Paths(Write("letter.txt", "The cat.\r\n"), Write("user.dat", DictionaryOf({"CAT", "THE"})));
  std::vector<std::string> shown;
  // Notes row 10 at each moment the screen is presented, which is what the user would see while
  // the work that follows runs.
  backend->onPresent = [&] {
    std::string row = TrimmedRow(10);
    // A blank row would make substr throw, so the test also requires that no screen without a text
    // on row 10 is presented.
    shown.push_back(row.substr(row.find_first_not_of(' ')));
  };
  RunCheck("");
  // The whole sequence is compared: a text missing, repeated or out of order fails, not just a
  // wrong last one.
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(check::PreparingText),
                                             std::string(check::ScanningText)}));
}

TEST_F(CheckDriverTest, ADocumentWithoutWordsIsScannedAndEnds) {
  Paths(Write("numbers.txt", "12 34\r\n"), Write("user.dat", DictionaryOf({"CAT"})));
  // Digits make no words, so the list of words is empty; the scan must still show its text and end
  // without waiting for a key.
  RunCheck("");
  EXPECT_EQ(Centered(10, check::ScanningText), check::ScanningText);
  ExpectAllGivenBack();
}

TEST_F(CheckDriverTest, UnknownWordsOpenTheEditMenuWithClearedRecordsUntilQuit) {
  // Marks left as if by an earlier check. They fill the records to capacity, so one the new check
  // failed to clear would show, even past the single unknown word found here.
  correct::CorrectionEntry marked;
  marked.Changed = marked.AddedToDictionary = true;
  session.edit.corrections.assign(engine::UnknownCapacity, marked);
  Paths(Write("letter.txt", "Teh cat\r\n"), Write("user.dat", DictionaryOf({"CAT", "THE"})));
  RunCheck("q");
  EXPECT_EQ(RowText(10, 20, 51), "Edit  -  Change misspelled words");
  EXPECT_EQ(RowText(16, 20, 49), "Quit  -  Exit to the main menu");
  for (const correct::CorrectionEntry& entry : session.edit.corrections) {
    EXPECT_FALSE(entry.Changed);
    EXPECT_FALSE(entry.AddedToDictionary);
  }
  // Teh begins the document, at position 0; cat is in the dictionary.
  ASSERT_EQ(session.check.UnknownList.size(), 1u);
  EXPECT_EQ(session.check.UnknownList[0], 0);
  ExpectAllGivenBack();
}

TEST_F(CheckDriverTest, ShowReturnsToTheEditMenu) {
  Paths(Write("letter.txt", "Teh cat\r\n"), Write("user.dat", DictionaryOf({"CAT"})));
  RunCheck(
      "s"
      "x"
      "s"
      "x"
      "q");  // each view ends with one pause
  // The menu remembers the item that ended it, so this shows that the last key reached the menu
  // and not a view.
  EXPECT_EQ(check::EditMenu.Choice, check::EditQuitItem);
  ExpectAllGivenBack();
}

TEST_F(CheckDriverTest, TooManyUnknownWordsAreAcknowledgedAndTheFirstHundredKept) {
  // The limit on unknown words and its notice belong to the PC console; Linux text lists them all,
  // as a later test shows.
  testing_support::UseConsole(testing_support::Shown::PcConsole);
  // Builds 101 different words, one more than are kept: 0 gives xaa, 26 gives xba and 100 gives
  // xdw. The dictionary is empty, so each is unknown.
  std::string words;
  for (int i = 0; i < 101; ++i)
    words += "x" + std::string(1, char('a' + i / 26)) + char('a' + i % 26) + " ";
  Paths(Write("many.txt", words), Write("empty.dat", ""));
  // Without a scripted key the check throws where it waits for one, which leaves the notice on the
  // screen to be read.
  EXPECT_THROW(check::CheckDocument(session, documentPath, dictionaryPath),
               platform::ScriptExhausted);
  EXPECT_EQ(Centered(10, check::TooManyUnknownText), check::TooManyUnknownText);
  EXPECT_EQ(Centered(12, check::UseFirstText), check::UseFirstText);
  EXPECT_EQ(Centered(15, check::AcknowledgeText), check::AcknowledgeText);
  EXPECT_EQ(RowText(25, 15, 63), screen::PressKeyText);
  // The exception cut the check short, so what it still held is given back here before the same
  // session is used again.
  engine::ReleaseDocument(session.check);

  // The first key acknowledges the notice, the second quits the edit menu that opens with the
  // words kept.
  RunCheck(
      "x"
      "q");
  EXPECT_EQ(session.check.UnknownList.size(), 100u);
  EXPECT_EQ(RowText(25, 15, 63), screen::StatusLine);
  ExpectAllGivenBack();
}

TEST_F(CheckDriverTest, TooManyWordsStopsTheCheckNotTheProgram) {
  testing_support::UseConsole(testing_support::Shown::PcConsole);
  std::string words;
  // The loop runs up to and including the capacity, which makes one word more than the table
  // takes.
  for (std::size_t i = 0; i <= engine::WordTableCapacity; ++i) words += "a ";
  Paths(Write("long.txt", words), Write("user.dat", DictionaryOf({"A"})));
  EXPECT_THROW(check::CheckDocument(session, documentPath, dictionaryPath),
               platform::ScriptExhausted);
  // The notice stands alone on row 3 with its neighbours blank, so the frame and its title are
  // gone while it is shown.
  EXPECT_EQ(TrimmedRow(1), "");
  EXPECT_EQ(TrimmedRow(2), "");
  EXPECT_EQ(TrimmedRow(3), check::TooManyWordsText);
  EXPECT_EQ(TrimmedRow(4), "");
  EXPECT_EQ(RowText(25, 15, 63), screen::PressKeyText);
  engine::ReleaseDocument(session.check);

  // The interrupted run left the notice on the screen, so the frame is drawn again to start the
  // full run as the main menu would.
  screen::DrawFrameScreen();
  RunCheck("x");  // a key, and the frame is back for the main menu
  EXPECT_EQ(RowText(1, 30, 49), screen::ProgramTitle);
  EXPECT_EQ(RowText(25, 15, 63), screen::StatusLine);
  // The scrolling window must be back inside the frame, rows 3 to 23, or later output would write
  // over the border.
  EXPECT_EQ(platform::Console.top, 3);
  EXPECT_EQ(platform::Console.bottom, 23);
  ExpectAllGivenBack();
}

// Linux text holds the whole document: the bytes past 64000 and after a Ctrl-Z, words past
// 8000 and every unknown occurrence, with no notice; the PC console cuts the same file.
struct WholeCase {
  testing_support::Shown shown;
  std::size_t words, unknown;
};

TEST_F(CheckDriverTest, LinuxTextChecksTheWholeDocumentAndThePcConsoleItsFirstPart) {
  // The Ctrl-Z stands right after the first word, so a reader that takes it as the end of the text
  // sees "teh" and nothing else.
  std::string text = "teh\x1a";
  // Every fiftieth round adds a "wrod" before its "cat": 9000 / 50 = 180 of them among 9000 known
  // words.
  for (int i = 0; i < 9000; ++i) text += i % 50 == 0 ? "wrod cat " : "cat ";
  // The dots are no words but carry the last word past 64000 bytes; "lsat" takes the final four,
  // so its position is the size less 4.
  text += std::string(70000, '.') + " lsat";
  const std::string document = Write("long.txt", text);
  // Linux text finds 9000 + 180 words and the two at the ends, 9182, of which 182 are unknown; the
  // PC console stops at the Ctrl-Z with one word, also unknown.
  const WholeCase cases[] = {
      {testing_support::Shown::LinuxText, 9000 + 9000 / 50 + 2, 9000 / 50 + 2},
      {testing_support::Shown::PcConsole, 1, 1},
  };
  for (const WholeCase& c : cases) {
    testing_support::UseConsole(c.shown);
    // A new session for each console, so the counts of one case cannot come from the other.
    check::CheckSession whole;
    backend->TypeKeys("q");
    check::CheckDocument(whole, document, Write("user.dat", DictionaryOf({"CAT"})));
    EXPECT_EQ(backend->KeysLeft(), 0u);
    EXPECT_EQ(whole.check.WordTable.size(), c.words);
    ASSERT_EQ(whole.check.UnknownList.size(), c.unknown);
    EXPECT_EQ(whole.check.UnknownList.front(), 0u);
    if (c.unknown > 1) {
      EXPECT_EQ(whole.check.UnknownList.back(), text.size() - 4);
    }
    // The edit loop goes through the unknown words by position, so they have to come in document
    // order.
    EXPECT_TRUE(std::is_sorted(whole.check.UnknownList.begin(), whole.check.UnknownList.end()));
    EXPECT_EQ(RowText(10, 20, 51), "Edit  -  Change misspelled words");
    EXPECT_FALSE(platform::IsOpen(whole.check.DocumentFile));
  }
}

// Opened as binary so that bytes compare as they are on disk; a file that cannot be opened gives
// an empty string, which fails a comparison with any expected text.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PersonalCase {
  testing_support::Shown shown;
  std::vector<engine::Position> unknown;
  std::string listAfter;  // after A on the first unknown word and a save
};

// In Linux text the personal list's words are known to the check and the Add mark saves into
// it with the document; the PC console reads and writes no list.
TEST_F(CheckDriverTest, ThePersonalListIsKnownAndTheAddMarkSavedIntoItInLinuxTextOnly) {
  // In "Teh cat wrod" the words stand at 0, 4 and 8. Linux text knows Teh from the list and leaves
  // wrod; the PC console ignores the list, so both are unknown and the file keeps its one line.
  const PersonalCase cases[] = {
      {testing_support::Shown::LinuxText, {8}, "Teh\nwrod\n"},
      {testing_support::Shown::PcConsole, {0, 8}, "Teh\n"},
  };
  for (const PersonalCase& c : cases) {
    testing_support::UseConsole(c.shown);
    // Written anew for each case, since the Linux text case adds a word to it.
    Write("personal.txt", "Teh\n");
    check::PersonalListPath = (dir / "personal.txt").string();
    check::CheckSession checked;
    Paths(Write("letter.txt", "Teh cat wrod\r\n"), Write("user.dat", DictionaryOf({"CAT"})));
    std::string keys = "e";
    // The mark is meant for wrod in both cases: it is the first unknown word in Linux text, but on
    // the PC console Teh comes first and n steps past it.
    keys += c.shown == testing_support::Shown::LinuxText ? "a" : "na";
    // Saves under a new name, confirmed by Enter; the first q then leaves the editing and the
    // second the menu.
    keys += "s" + (dir / "out.txt").string() + "\rqq";
    backend->TypeKeys(keys);
    check::CheckDocument(checked, documentPath, dictionaryPath);
    EXPECT_EQ(backend->KeysLeft(), 0u);
    EXPECT_EQ(checked.check.UnknownList, c.unknown);
    // Adding a word to the list changes no text, so the saved document must equal the original,
    // line end included.
    EXPECT_EQ(ReadWhole(dir / "out.txt"), "Teh cat wrod\r\n");
    EXPECT_EQ(ReadWhole(dir / "personal.txt"), c.listAfter);
    // The path is global: left set, it would give later checks a personal list they did not ask
    // for.
    check::PersonalListPath.clear();
  }
}

// Linux text leaves markup out by the mode chosen, or by the document's name; the PC console
// checks every word. What is left out is neither listed nor shown bright, and saved as it was.
const std::string MarkdownLetter =
    "# Teh title\n\nSome `wrold` code and [a link](http://example.org/zzq).\n\n"
    "```sh\nhelo wrold\n```\nteh end\n";

TEST_F(CheckDriverTest, LinuxTextLeavesMarkupOutByTheModeOrTheDocumentsName) {
  struct Case {
    const char* what;
    testing_support::Shown shown;
    const char* name;
    check::ModeChoice mode;
    std::vector<std::string> unknown;
  };
  // The words of the letter that the dictionary below lacks, in document order, with nothing left
  // out: the result wherever markup is not recognised.
  const std::vector<std::string> every = {"Teh", "wrold", "http", "example", "org",
                                          "zzq", "sh",    "helo", "wrold",   "teh"};
  // Markdown leaves the code span, the fenced block and the link's target out, so the two words in
  // prose remain. A .txt name drops just the four words of the address. Mode None and the PC
  // console keep every word, the latter although Markdown is asked for.
  const Case cases[] = {
      {"auto by .md",
       testing_support::Shown::LinuxText,
       "letter.md",
       check::AutomaticMode,
       {"Teh", "teh"}},
      {"chosen for any name",
       testing_support::Shown::LinuxUtf8,
       "LETTER",
       markup::Mode::Markdown,
       {"Teh", "teh"}},
      {"auto by .txt: addresses only",
       testing_support::Shown::LinuxText,
       "letter.txt",
       check::AutomaticMode,
       {"Teh", "wrold", "sh", "helo", "wrold", "teh"}},
      {"none", testing_support::Shown::LinuxText, "letter.md", markup::Mode::None, every},
      {"the PC console", testing_support::Shown::PcConsole, "letter.md", markup::Mode::Markdown,
       every},
  };
  const std::string dictionary =
      Write("user.dat", DictionaryOf({"A", "AND", "CODE", "END", "LINK", "SOME", "TITLE"}));
  for (const Case& c : cases) {
    testing_support::UseConsole(c.shown);
    check::CheckSession checked;
    backend->TypeKeys("q");
    check::CheckDocument(checked, Write(c.name, MarkdownLetter), dictionary, c.mode);
    EXPECT_EQ(backend->KeysLeft(), 0u) << c.what;
    // The positions are turned back into words, so a failure shows which word was wrongly listed
    // or left out.
    EXPECT_EQ(check_testing::CheckFixture::UnknownWordsIn(MarkdownLetter, checked.check), c.unknown)
        << c.what;
  }
}

TEST_F(CheckDriverTest, AMarkdownCheckOffersOnlyProseAndSavesTheRestByteForByte) {
  testing_support::UseConsole(testing_support::Shown::LinuxText);
  Paths(Write("letter.md", MarkdownLetter),
        Write("user.dat", DictionaryOf({"A", "AND", "CODE", "END", "LINK", "SOME", "TITLE"})));
  std::vector<std::string> bright;
  // Collects the highlighted word at each presented screen. Blank ones are skipped and repeats in
  // a row are dropped, as the same word stays bright over several keys.
  backend->onPresent = [&] {
    std::string word = correct_testing::BrightContextText();
    std::erase(word, ' ');  // the rows the save's prompt clears
    if (!word.empty() && (bright.empty() || bright.back() != word)) bright.push_back(word);
  };
  const std::string saved = (dir / "saved.md").string();
  // Edit; change the first word, the next, then the last word stops the loop; save; back.
  RunCheck(
      "e"
      "cThe\r"
      "n"
      "cthe\r"
      "n"
      "s" +
      saved +
      "\r"
      "q"
      "q");
  EXPECT_EQ(bright, (std::vector<std::string>{"Teh", "teh"}));
  // Built from the original by two replacements of equal length, so anything the save changed
  // elsewhere, in the code, the link or the fence, makes the comparison fail.
  std::string expected = MarkdownLetter;
  expected.replace(expected.find("Teh"), 3, "The");
  expected.replace(expected.rfind("teh"), 3, "the");
  EXPECT_EQ(correct_testing::ReadWhole(saved), expected);
  ExpectAllGivenBack();
}

// Real marked-up files Debian installs, checked by their names and saved with no correction:
// the saved file is the original, byte for byte, markup and all.
TEST_F(CheckDriverTest, AMarkedUpFileSavedWithoutCorrectionsIsByteIdentical) {
  testing_support::UseConsole(testing_support::Shown::LinuxText);
  std::vector<fs::path> files;
  for (const char* ending : {".md", ".html"}) {
    std::vector<fs::path> kind;
    std::error_code error;
    // With the error code given, a folder that is missing or cannot be read ends the loop instead
    // of throwing; the test is then skipped for want of files.
    for (auto it = fs::recursive_directory_iterator("/usr/share/doc", error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::string name = it->path().filename().string();
      // The size limits leave out files with little text in them and ones large enough to slow the
      // test.
      if (!error && it->is_regular_file(error) && name.ends_with(ending) &&
          it->file_size(error) > 500 && it->file_size(error) < 200000)
        kind.push_back(it->path());
    }
    // A directory is read in no fixed order, so sorting makes the choice of files the same on each
    // run of one machine.
    std::sort(kind.begin(), kind.end());
    // At most four files of each ending, eight in all; fewer if fewer were found.
    kind.resize(std::min<std::size_t>(kind.size(), 4));
    files.insert(files.end(), kind.begin(), kind.end());
  }
  if (files.empty()) GTEST_SKIP() << "no marked-up files installed";
  const std::string dictionary = Write("one.dat", DictionaryOf({"THE"}));
  for (const fs::path& file : files) {
    std::string original = correct_testing::ReadWhole(file);
    // The copy keeps the file's ending because the markup mode is chosen by the document's name.
    Paths(Write("copy" + file.extension().string(), original), dictionary);
    const std::string saved = (dir / ("saved" + file.extension().string())).string();
    // Enters the editing, saves at once under another name and leaves without touching a word.
    RunCheck(
        "e"
        "s" +
        saved +
        "\r"
        "q"
        "q");
    // The dictionary holds one word, so a real document should have unknown ones; without any, the
    // edit menu would not open and nothing would be saved.
    EXPECT_FALSE(session.check.UnknownList.empty()) << file;
    // Compared inside EXPECT_TRUE so that a failure names the file instead of printing two whole
    // documents.
    EXPECT_TRUE(correct_testing::ReadWhole(saved) == original) << file;
  }
}

}  // namespace
