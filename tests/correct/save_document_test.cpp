// Saving the corrected document: the bytes written, where they go, and saves that cannot
// complete, which must leave every file as it was and the loop running.
#include "correct/save_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "correct_fixture.h"
#include "engine/lexicon/dictionary_scan.h"
#include "platform/pc/bios.h"
#include "platform/posix/safe_save.h"
#include "support/console_modes.h"
#include "support/ordinary_user.h"
#include "support/screen_assertions.h"

namespace {

namespace fs = std::filesystem;
using correct_testing::ReadWhole;
using correct_testing::WriteWhole;
using testing_support::TrimmedRow;

// The prompt and the reason for a refusal share this row, and a document written to a terminal
// begins on it.
constexpr int SaveScreenRow = 14;

struct Edit {
  // Counts from 1, in the order the words are given to MarkUnknown.
  std::size_t word;
  std::string replacement;
  bool thenMarked = false;  // corrected, then marked as added to the dictionary
};

class SaveDocumentTest : public correct_testing::CorrectFixture {
 protected:
  // Sets exactly one of the two flags for each edit. A record marked as added keeps its
  // replacement text, yet the save must write the original word, as the "marked afterwards" case
  // checks. The tests call MarkUnknown first, so that the records exist.
  void Apply(const std::vector<Edit>& edits) {
    for (const Edit& edit : edits) {
      correct::CorrectionEntry& record = Record(edit.word);
      record.Replacement.Assign(edit.replacement);
      record.Changed = !edit.thenMarked;
      record.AddedToDictionary = edit.thenMarked;
    }
  }
  // The keys are queued before the save runs, because the prompt reads them from the script. A
  // save that completes returns; one that is refused waits for another key, finds the script empty
  // and throws ScriptExhausted. Tests of refusals therefore type the name themselves and expect
  // that exception.
  void SaveAs(const std::string& name) {
    Type(name + "\r");
    correct::WriteCorrectedDocument(edit);
  }
  // Lists every entry of the folder, so comparing the whole set also catches a temporary file that
  // a save left behind.
  std::set<std::string> Entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }
};

struct BytesCase {
  const char* name;
  std::string file;
  std::vector<std::string> unknown;
  std::vector<Edit> edits;
  std::string saved;
};

// Few words to the byte, so that the loader's word table holds a long document.
std::string Filler(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "ab 0123456789.\r\n";
  // The loop adds whole lines of 16 bytes and can overshoot; the cut makes the size exact, so 5000
  // bytes are 312 lines and the first 8 bytes of another.
  text.resize(size);
  return text;
}

TEST_F(SaveDocumentTest, TheSavedFileIsTheDocumentFileWithTheChangesApplied) {
  const std::string longTail = Filler(70000);
  // Only marked words change, so "teh" after a Ctrl-Z stays as it is. In the two cut cases 63996
  // blanks leave room for just "wrod" within 64000 bytes. If that word is corrected, its remaining
  // "xyz" goes with it and the file reads "word more"; if it is not, "xyz" comes back from the
  // tail and the word is whole again.
  const std::vector<BytesCase> cases = {
      {"no change",
       "Teh cat\r\n\tsat \x82\xff on.\r\n",
       {"Teh"},
       {},
       "Teh cat\r\n\tsat \x82\xff on.\r\n"},
      {"several changes",
       "Teh cat sat on teh mat.\r\n",
       {"Teh", "teh"},
       {{1, "The"}, {2, "the"}},
       "The cat sat on the mat.\r\n"},
      {"only the changed occurrence", "teh and teh", {"teh", "teh"}, {{1, "the"}}, "the and teh"},
      {"a word at the very end", "a wrod", {"wrod"}, {{1, "word"}}, "a word"},
      {"a contraction", "I dont't know", {"dont't"}, {{1, "don't"}}, "I don't know"},
      {"longer and shorter replacements",
       "xx yyyyyy zz",
       {"xx", "yyyyyy"},
       {{1, "longer"}, {2, "y"}},
       "longer y zz"},
      {"several words and blanks", "Wrod here", {"Wrod"}, {{1, "Two  words "}}, "Two  words  here"},
      {"a corrected word marked afterwards", "Teh cat", {"Teh"}, {{1, "The", true}}, "Teh cat"},
      {"a position above 32767",
       std::string(40000, ' ') + "wrod end",
       {"wrod"},
       {{1, "word"}},
       std::string(40000, ' ') + "word end"},
      {"the tail after a Ctrl-Z",
       "teh end\x1Ateh rest",
       {"teh"},
       {{1, "the"}},
       "the end\x1Ateh rest"},
      {"a Ctrl-Z as the first byte", "\x1Ateh\x1Amore", {"teh"}, {{1, "the"}}, "\x1Athe\x1Amore"},
      {"an empty document", "", {}, {}, ""},
      {"a lone Ctrl-Z", "\x1A", {}, {}, "\x1A"},
      {"the tail beyond 64000 bytes",
       "wrod " + longTail,
       {"wrod"},
       {{1, "word"}},
       "word " + longTail},
      {"a changed word cut by the 64000-byte limit",
       std::string(63996, ' ') + "wrodxyz more",
       {"wrod"},
       {{1, "word"}},
       std::string(63996, ' ') + "word more"},
      {"an unchanged word cut by the limit",
       std::string(63996, ' ') + "wrodxyz more",
       {"wrod"},
       {},
       std::string(63996, ' ') + "wrodxyz more"},
  };
  for (const BytesCase& c : cases) {
    // Called again for each case, to begin with a fresh folder and state; otherwise the saved.txt
    // of one case would still be there for the next.
    SetUp();
    SCOPED_TRACE(c.name);
    LoadFile(c.file);
    MarkUnknown(c.unknown);
    Apply(c.edits);
    SaveAs((dir / "saved.txt").string());
    EXPECT_EQ(ReadWhole(dir / "saved.txt"), c.saved);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"document.txt", "saved.txt"}));
    EXPECT_EQ(ReadWhole(documentPath), c.file);
  }
}

TEST_F(SaveDocumentTest, WhatTheLoaderLeftOutIsSavedAfterTheCorrectedBytes) {
  // The file passes the 64000-byte limit and also has a Ctrl-Z, at offset 66004, so both reasons
  // for leaving bytes out apply at once. The "teh" behind it is not marked and must come back
  // unchanged.
  const std::string longFile = "Teh " + Filler(66000) + "\x1A" + "teh end";
  const std::vector<BytesCase> cases = {
      {"beyond 64000 bytes and after a Ctrl-Z",
       longFile,
       {"Teh"},
       {{1, "The"}},
       "The" + longFile.substr(3)},
      {"an empty file", "", {}, {}, ""},
  };
  for (const BytesCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    LoadWithEngine(c.file);
    MarkUnknown(c.unknown);
    Apply(c.edits);
    SaveAs((dir / "saved.txt").string());
    EXPECT_EQ(ReadWhole(dir / "saved.txt"), c.saved);
  }
}

TEST_F(SaveDocumentTest, SavingUnderTheDocumentsOwnNameKeepsItsTailEachTime) {
  const std::string file = "Teh start " + Filler(66000) + "\x1A" + "after";
  LoadFile(file);
  MarkUnknown({"Teh"});
  Apply({{1, "The"}});
  const std::string corrected = "The" + file.substr(3);
  SaveAs(documentPath.string());
  EXPECT_EQ(ReadWhole(documentPath), corrected);
  // The first save has replaced the very file that the tail is read from. The second must still
  // find the tail there, and must not take the program's own save for a change made by someone
  // else.
  SaveAs(documentPath.string());
  EXPECT_EQ(ReadWhole(documentPath), corrected);
  EXPECT_EQ(Entries(dir), std::set<std::string>{"document.txt"});
}

// Changes another program makes to the document file after the load.
struct DiskChange {
  const char* name;
  std::function<void(const fs::path& document)> change;
};

void Rewrite(const fs::path& document, const std::string& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the new bytes are in the
  // file before the caller goes on to set its time or save.
  std::ofstream(document, std::ios::binary | std::ios::trunc) << bytes;  // in place, as cat > does
}

// A document loaded whole is saved as it was loaded, whatever the file on disk says later: the
// save needs nothing of the file.
TEST_F(SaveDocumentTest, ADocumentLoadedWholeIsSavedWholeWhenTheFileChangedAfterTheLoad) {
  // "Teh cat " is 8 bytes, so the document fills the capacity exactly: the longest one that needs
  // no tail from the file.
  const std::string loadedPart = "Teh cat " + Filler(engine::DocumentCapacity - 8);
  const std::string corrected = "The" + loadedPart.substr(3);
  const std::vector<DiskChange> cases = {
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"cut", [](const fs::path& p) { fs::resize_file(p, 100); }},
      {"rewritten longer", [](const fs::path& p) { Rewrite(p, Filler(70000) + "new tail"); }},
      {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "appended"; }},
  };
  for (const DiskChange& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    LoadWithEngine(loadedPart);
    MarkUnknown({"Teh"});
    Apply({{1, "The"}});
    c.change(documentPath);
    SaveAs((dir / "saved.txt").string());
    std::string saved = ReadWhole(dir / "saved.txt");
    // The size has its own check because the comparison below gives only true or false, which
    // keeps some 64000 bytes out of a failure message.
    EXPECT_EQ(saved.size(), corrected.size());
    EXPECT_TRUE(saved == corrected);
  }
}

// Past the loaded part the bytes come from the document file, so a file that is no longer the
// one loaded would splice two documents: the save is refused and writes nothing anywhere.
TEST_F(SaveDocumentTest, ADocumentChangedOnDiskIsNotSavedWhenItsTailIsNeeded) {
  const std::string original = "Teh cat " + Filler(70000);
  const std::string refused =
      "    Not saved: the document changed on disk since it was loaded. Press a key";
  const std::vector<DiskChange> cases = {
      {"rewritten in place, longer",
       [](const fs::path& p) { Rewrite(p, "New text " + Filler(90000)); }},
      // Seconds after the load, as between a load and a save: the size alone tells nothing.
      {"rewritten in place, the same size",
       [&](const fs::path& p) {
         auto loadedAt = fs::last_write_time(p);
         Rewrite(p, std::string(original.size(), 'x'));
         // Set after the rewrite, since writing changes the time too. The explicit two seconds
         // make the times differ however fast the test runs.
         fs::last_write_time(p, loadedAt + std::chrono::seconds(2));
       }},
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"cut inside the loaded part", [](const fs::path& p) { fs::resize_file(p, 100); }},
      {"cut inside the tail",
       [](const fs::path& p) { fs::resize_file(p, engine::DocumentCapacity + 5); }},
      {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "appended"; }},
      {"touched: the same bytes, another time",
       [](const fs::path& p) {
         // An earlier time is refused just as a later one is, although the bytes are the same.
         fs::last_write_time(p, fs::last_write_time(p) - std::chrono::seconds(10));
       }},
  };
  for (const DiskChange& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    LoadWithEngine(original);
    MarkUnknown({"Teh"});
    Apply({{1, "The"}});
    WriteWhole(dir / "out.txt", "old out");
    c.change(documentPath);
    // Read after the change: the refused saves must leave the other program's version in place,
    // not bring back the one that was loaded.
    const std::string onDisk = ReadWhole(documentPath);
    // An existing file, a new name and the document itself: the refusal must not depend on where
    // the save would go.
    for (const fs::path& name : {dir / "out.txt", dir / "new.txt", documentPath}) {
      SCOPED_TRACE(name.filename().string());
      Type(name.string() + "\r");
      EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
      EXPECT_EQ(TrimmedRow(SaveScreenRow), refused);
    }
    // An empty name means standard output, which must not receive even the loaded part before the
    // refusal.
    Type("\r");
    EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
    EXPECT_EQ(TrimmedRow(SaveScreenRow), refused);
    EXPECT_EQ(backend->standardOutput, "");

    EXPECT_EQ(Entries(dir), (std::set<std::string>{"document.txt", "out.txt"}));
    EXPECT_TRUE(ReadWhole(dir / "out.txt") == "old out");
    EXPECT_TRUE(ReadWhole(documentPath) == onDisk);
    EXPECT_TRUE(Record(1).Changed);
  }
}

// Files under /proc tell the size 0 although they hold text.
TEST_F(SaveDocumentTest, AFileThatTellsTheSizeZeroIsSavedWhole) {
  const std::string text = ReadWhole("/proc/version");
  ASSERT_NE(text.find("Linux"), std::string::npos);
  ASSERT_TRUE(engine::OpenTextFile(check.DocumentFile, "/proc/version"));
  ASSERT_EQ(engine::LoadDocument(check), engine::LoadResult::Loaded);
  // The document was opened straight from /proc and not through the fixture's loading helpers, so
  // the test fills `loaded` itself before it marks a word.
  loaded = engine::LoadedText(check);
  MarkUnknown({"Linux"});
  Apply({{1, "Lunix"}});
  SaveAs((dir / "saved.txt").string());
  std::string expected = text;
  expected.replace(text.find("Linux"), 5, "Lunix");
  EXPECT_EQ(ReadWhole(dir / "saved.txt"), expected);
}

TEST_F(SaveDocumentTest, AFailedWriteEndsTheSaveAtOnce) {
  backend->standardOutputFails = true;
  // The tail alone is four save buffers long, so a save that carried on after the failure would
  // count more than the one write expected below.
  LoadFile(Filler(engine::DocumentCapacity) + Filler(4 * platform::SaveBufferSize));
  Type("\r");
  EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
  EXPECT_EQ(backend->standardOutputWrites, 1);
}

TEST_F(SaveDocumentTest, TheTemporaryCopyIsPrivateUntilItTakesTheTargetsMode) {
  WriteWhole(dir / "shared.txt", "old");
  ASSERT_EQ(::chmod((dir / "shared.txt").c_str(), 0644), 0);
  // With no umask, the missing group and other bits of the temporary copy must come from the save
  // itself. It also makes the mode of a new file exactly 0666 after FinishSafeSave, while
  // shared.txt keeps its 0644.
  mode_t mask = ::umask(0);
  for (const char* name : {"shared.txt", "new.txt"}) {
    SCOPED_TRACE(name);
    platform::SafeSave save;
    ASSERT_TRUE(platform::BeginSafeSave(save, (dir / name).string()));
    struct stat info;
    ASSERT_EQ(::stat(save.temporary.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    ASSERT_TRUE(platform::FinishSafeSave(save));
    ASSERT_EQ(::stat((dir / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, std::string(name) == "new.txt" ? 0666u : 0644u);
  }
  ::umask(mask);
}

struct OutputCase {
  bool terminal;
  std::string captured;
};

TEST_F(SaveDocumentTest, AnEmptyNameWritesToStandardOutput) {
  // Redirected output receives the bytes with their CR LF. On a terminal nothing reaches the
  // captured stream, and the lines appear on the screen from the prompt's row on.
  for (const OutputCase& c : std::vector<OutputCase>{{false, "The cat\r\nsat.\r\n"}, {true, ""}}) {
    SetUp();
    SCOPED_TRACE(c.terminal ? "a terminal" : "redirected");
    backend->standardOutputTerminal = c.terminal;
    LoadFile("Teh cat\r\nsat.\r\n");
    MarkUnknown({"Teh"});
    Apply({{1, "The"}});
    SaveAs("");
    EXPECT_EQ(backend->standardOutput, c.captured);
    if (c.terminal) {
      EXPECT_EQ(TrimmedRow(SaveScreenRow), "The cat");
      EXPECT_EQ(TrimmedRow(SaveScreenRow + 1), "sat.");
    }
    EXPECT_EQ(Entries(dir), std::set<std::string>{"document.txt"});
  }
}

TEST_F(SaveDocumentTest, StandardOutputThatCannotBeWrittenIsReportedAndTheLoopGoesOn) {
  backend->standardOutputFails = true;
  LoadFile("Teh cat\r\nsat.\r\n");
  MarkUnknown({"Teh"});
  Apply({{1, "The"}});
  Type("\r");
  EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
  EXPECT_EQ(TrimmedRow(SaveScreenRow),
            "    Not saved: standard output cannot be written. Press a key");
  EXPECT_TRUE(Record(1).Changed);
}

TEST_F(SaveDocumentTest, AnEmptyDocumentWritesNothingToStandardOutput) {
  LoadFile("");
  SaveAs("");
  EXPECT_EQ(backend->standardOutput, "");
}

TEST_F(SaveDocumentTest, TheSaveAsPromptTakesTheNameAndIsClearedAfterwards) {
  LoadFile("Teh cat");
  MarkUnknown({"Teh"});
  // Without Enter the script runs out inside the prompt, which leaves the half-typed name on the
  // screen to be looked at.
  Type("out");
  EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
  EXPECT_EQ(TrimmedRow(SaveScreenRow), "    Save as : out");
  EXPECT_TRUE(platform::CursorVisible());

  SaveAs((dir / "out.txt").string());
  // The name holds only what was typed the second time, so the "out" of the abandoned prompt has
  // not carried over.
  EXPECT_EQ(edit.save.SaveName.View(), (dir / "out.txt").string());
  EXPECT_EQ(TrimmedRow(SaveScreenRow), "");
  EXPECT_FALSE(platform::CursorVisible());
  EXPECT_TRUE(platform::Console.attr & platform::IntensityBit);
}

TEST_F(SaveDocumentTest, AUtfEightNameOfEightyCharactersIsSavedAsTyped) {
  testing_support::UseConsole(testing_support::Shown::LinuxUtf8);
  LoadFile("Teh cat");
  MarkUnknown({"Teh"});
  Apply({{1, "na\xC3\xAFve"}});
  std::string name = (dir / "").string();
  ASSERT_LT(name.size(), 70u);
  // Fills up to 80 characters, not bytes: a folder name of 30 bytes gets 50 of these, 130 bytes in
  // all. The limit must count characters, and the "x" added further down makes the 81st.
  for (std::size_t i = name.size(); i < 80; ++i) name += "\xC3\xA9";  // 80 characters
  SaveAs(name);
  EXPECT_EQ(ReadWhole(name), "na\xC3\xAFve cat");
  Type(name + "x\r");
  EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
  EXPECT_EQ(TrimmedRow(SaveScreenRow),
            "    Not saved: the name is longer than 80 characters. Press a key");
}

struct SaveKeysCase {
  const char* name;
  testing_support::Shown shown;
  std::string typed;  // after the folder's name and "/"
  bool saved;         // as "out"
};

// Control keys are no part of a name; in Linux text Escape leaves the prompt as it leaves the
// picker, with nothing saved and nothing to answer, and the PC console takes no Escape there.
TEST_F(SaveDocumentTest, ControlKeysAtSaveAsAreNoPartOfTheNameAndEscapeLeavesInLinuxText) {
  using testing_support::Shown;
  const std::string Esc = "\x1b", CtrlZ = "\x1a", CtrlA = "\x01", CtrlC = "\x03";
  // Where Escape is no way out, it is dropped like the other control keys and the name still comes
  // to "out". In UTF-8 the "ut" and Enter typed after Escape stay queued, and the loop below has
  // to read them without harm to the correction.
  const std::vector<SaveKeysCase> cases = {
      {"PC console", Shown::PcConsole, "o" + Esc + "u" + CtrlZ + CtrlA + "t\r", true},
      {"Linux text", Shown::LinuxText, "o" + CtrlZ + "u" + CtrlC + "t" + CtrlA + "\r", true},
      {"Escape in Linux text", Shown::LinuxText, "out" + Esc, false},
      {"Escape in UTF-8", Shown::LinuxUtf8, "o" + Esc + "ut\r", false},
  };
  for (const SaveKeysCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    testing_support::UseConsole(c.shown);
    LoadFile("Teh cat");
    MarkUnknown({"Teh"});
    Apply({{1, "The"}});
    Type((dir / "").string() + c.typed);
    // It must return without an exception even after Escape: leaving the prompt shows no message
    // that waits for a key.
    correct::WriteCorrectedDocument(edit);
    const std::set<std::string> saved = {"document.txt", "out"}, notSaved = {"document.txt"};
    EXPECT_EQ(Entries(dir), c.saved ? saved : notSaved);
    EXPECT_EQ(ReadWhole(dir / "out"), c.saved ? "The cat" : "");
    EXPECT_EQ(backend->standardOutput, "");
    EXPECT_EQ(TrimmedRow(SaveScreenRow), "");
    EXPECT_FALSE(platform::CursorVisible());
    // Whatever was left typed goes to the loop, which goes on with the same word.
    Type("q");
    correct::CorrectionLoop(edit);
    EXPECT_EQ(backend->KeysLeft(), 0u);
    EXPECT_TRUE(Record(1).Changed);
  }
}

TEST_F(SaveDocumentTest, AReplacedFileKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
  LoadFile("Teh cat");
  MarkUnknown({"Teh"});
  Apply({{1, "The"}});
  fs::path existing = dir / "existing.txt";
  WriteWhole(existing, "old");
  ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
  SaveAs(existing.string());
  SaveAs((dir / "new.txt").string());

  struct stat info;
  ASSERT_EQ(::stat(existing.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadWhole(existing), "The cat");
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

TEST_F(SaveDocumentTest, ASymbolicLinkSavesToTheFileItPointsTo) {
  LoadFile("Teh cat");
  MarkUnknown({"Teh"});
  Apply({{1, "The"}});
  fs::create_directories(dir / "sub");
  WriteWhole(dir / "sub" / "real.txt", "old");
  // A relative target is resolved from the folder of the link. Saving through link-to-link follows
  // two links to sub/real.txt, and saving through the dangling one creates sub/new.txt. Both links
  // must remain links, and sub must hold no temporary file.
  fs::create_symlink("sub/real.txt", dir / "link");
  fs::create_symlink("link", dir / "link-to-link");
  fs::create_symlink("sub/new.txt", dir / "dangling");
  SaveAs((dir / "link-to-link").string());
  SaveAs((dir / "dangling").string());

  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
  EXPECT_EQ(ReadWhole(dir / "sub" / "real.txt"), "The cat");
  EXPECT_EQ(ReadWhole(dir / "sub" / "new.txt"), "The cat");
  EXPECT_EQ(Entries(dir / "sub"), (std::set<std::string>{"new.txt", "real.txt"}));
}

TEST_F(SaveDocumentTest, AfterASaveTheLoopGoesOnWithTheSameWord) {
  LoadFile("Teh frist wrod");
  MarkUnknown({"Teh", "frist"});
  // The keys go to word 2, save, change that word, save again and quit. No move comes between the
  // first save and the change, so Record(2) is changed only if the loop stayed on word 2.
  Type("ns" + (dir / "out.txt").string() + "\rcfirst\rs" + (dir / "out.txt").string() + "\rq");
  correct::CorrectionLoop(edit);
  EXPECT_TRUE(Record(2).Changed);
  EXPECT_EQ(ReadWhole(dir / "out.txt"), "Teh first wrod");
}

// The letters-only name of unknown word k: wa, wb, ..., ba.
std::string UnknownWord(std::size_t k) {
  // The base-26 digits of k follow, lowest first: 1 gives "zqb", 26 gives "zqab" and 2000 gives
  // "zqyyc". Different numbers give different words, none of them in the small dictionary below.
  std::string word = "zq";
  for (; k > 0; k /= 26) word.push_back(static_cast<char>('a' + k % 26));
  return word;
}

// Linux text holds a document of any size: 200,000 words, 2,000 of them unknown and spread over
// the whole of it (one after a Ctrl-Z, the last at the very end), every one corrected in the
// loop, and the save is the document with exactly those corrections.
TEST_F(SaveDocumentTest, ALongDocumentIsCorrectedToItsLastWordAndSavedWhole) {
  constexpr std::size_t Words = 200'000, Unknown = 2'000, Every = Words / Unknown;
  const char* known[] = {"the", "quick", "brown", "fox"};
  std::string text, expected, keys;
  for (std::size_t i = 1; i <= Words; ++i) {
    bool unknown = i % Every == 0;
    std::string word = unknown ? UnknownWord(i / Every) : known[i % 4];
    // The order of the choices matters: a line end wins over the Ctrl-Z. Word 100,000 is no
    // multiple of 12, so the Ctrl-Z does get in, and the last word has nothing after it.
    std::string gap = i == Words ? "" : i % 12 == 0 ? "\r\n" : i == Words / 2 ? "\x1a" : " ";
    text += word + gap;
    expected += (unknown ? "fixed" + std::to_string(i / Every) : word) + gap;
    // Each unknown word is changed and then left for the next one. After the last there is none,
    // so that "n" must keep the loop on word 2,000 and bring up the last-word text.
    if (unknown) keys += "cfixed" + std::to_string(i / Every) + "\rn";
  }
  // The limits are set before loading, so that the load is not held to the smaller capacity the
  // other tests use.
  engine::UseLimits(check, engine::WholeDocumentLimits);
  LoadWithEngine(text);
  std::string dictionary = "BROWN\r\nFOX\r\nQUICK\r\nTHE\r\n";
  WriteWhole(dir / "DICT.DAT", dictionary);
  ASSERT_TRUE(engine::OpenTextFile(check.DictionaryFile, (dir / "DICT.DAT").string()));
  ASSERT_EQ(lexicon::ScanDictionary(check), lexicon::ScanResult::Complete);
  ASSERT_EQ(check.UnknownList.size(), Unknown);
  // The last unknown word, "zqyyc", must begin 5 bytes before the end, which shows that the scan
  // reached the very end of the text.
  ASSERT_EQ(check.UnknownList.back(), text.size() - UnknownWord(Unknown).size());
  correct::BeginEditing(edit);

  Type(keys + "s" + (dir / "out.txt").string() + "\rq");
  correct::CorrectionLoop(edit);
  EXPECT_EQ(backend->KeysLeft(), 0u);
  EXPECT_EQ(edit.currentWord, Unknown);
  // Cuts the row where a text ending in column 80 would begin, so the message has to stand at the
  // right edge.
  EXPECT_EQ(TrimmedRow(correct::ProgressScreenRow).substr(80 - correct::LastWordText.size()),
            correct::LastWordText);
  EXPECT_TRUE(ReadWhole(dir / "out.txt") == expected) << "the saved document differs";
}

// Saves that cannot complete: the reason on the prompt's row, every file as it was, the loop
// still running on the same word with the corrections kept.
class SaveFailureTest : public SaveDocumentTest {
 protected:
  void SetUp() override {
    SaveDocumentTest::SetUp();
    // The document is 5018 bytes long, more than the file-size limit used in the last test. Word 1
    // is corrected here and word 2 is left for the loop in Check.
    LoadFile(Filler(5000) + "\r\nTeh frist wrod\r\n");
    MarkUnknown({"Teh", "frist"});
    Apply({{1, "The"}});
  }

  // Runs the refused save twice: directly, to see the message, and from inside the loop, to see
  // that editing goes on. The listing and contents of the folder are taken first and compared at
  // the end.
  void Check(const std::string& name, const std::string& reason, const fs::path& folder) {
    std::set<std::string> before = Entries(folder);
    std::map<std::string, std::string> contents;
    for (const std::string& entry : before)
      if (fs::is_regular_file(folder / entry)) contents[entry] = ReadWhole(folder / entry);

    Type(name + "\r");
    EXPECT_THROW(correct::WriteCorrectedDocument(edit), platform::ScriptExhausted);
    EXPECT_EQ(TrimmedRow(SaveScreenRow), "    Not saved: " + reason + ". Press a key");

    // Goes to word 2 and tries the same save; "x" answers the message, and the change that follows
    // must land on word 2. If the refusal did not take that key, the later keys would be read out
    // of step.
    Type("ns" + name + "\rxcfirst\rq");
    correct::CorrectionLoop(edit);
    EXPECT_EQ(TrimmedRow(SaveScreenRow), "");
    EXPECT_TRUE(Record(1).Changed);
    EXPECT_TRUE(Record(2).Changed);
    EXPECT_EQ(Record(2).Replacement.View(), "first");

    EXPECT_EQ(Entries(folder), before);
    for (const auto& [entry, bytes] : contents)
      EXPECT_EQ(ReadWhole(folder / entry), bytes) << entry;
  }
};

struct FailureCase {
  const char* name;
  std::function<std::string(const fs::path& dir)> prepare;  // gives the name to type
  std::string reason;
};

TEST_F(SaveFailureTest, ANameThatCannotBeSavedToChangesNothing) {
  const std::vector<FailureCase> cases = {
      {"a folder that does not exist",
       [](const fs::path& dir) { return (dir / "missing" / "out.txt").string(); },
       "no such directory"},
      {"a name that is a folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / "sub");
         return (dir / "sub").string();
       },
       "is a directory"},
      {"a link to a folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / "sub");
         fs::create_symlink("sub", dir / "link");
         return (dir / "link").string();
       },
       "is a directory"},
      {"a file used as a folder",
       [](const fs::path& dir) { return (dir / "document.txt" / "out.txt").string(); },
       "a part of the name is not a directory"},
      {"a name longer than 80 characters",
       [](const fs::path& dir) { return (dir / std::string(80, 'n')).string(); },
       "the name is longer than 80 characters"},
  };
  for (const FailureCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    // prepare runs before the body of Check, so the folders and links it makes are already in the
    // listing that must not change.
    Check(c.prepare(dir), c.reason, dir);
  }
}

// A rename over a device would replace the device itself, so a device is never saved to.
TEST_F(SaveFailureTest, ADeviceIsNotReplaced) {
  Check("/dev/full", "not a regular file", dir);
  struct stat info;
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  // Still a character device, so no regular file has taken its place.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

using testing_support::OrdinaryUser;

TEST_F(SaveFailureTest, AReadOnlyFolderKeepsItsFiles) {
  fs::path locked = dir / "locked";
  fs::create_directories(locked);
  WriteWhole(locked / "old.txt", "old text");
  // The file itself may be written by anyone, so the refusal comes from the folder, where the save
  // can neither create its temporary copy nor rename it.
  ASSERT_EQ(::chmod((locked / "old.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // Permission bits do not stop the superuser, so the checks run as an ordinary user, taken on
  // only after the folder is prepared.
  OrdinaryUser user;
  if (!user.Restricted()) GTEST_SKIP() << "running as the superuser without seteuid";
  Check((locked / "old.txt").string(), "permission denied", locked);
  Check((locked / "new.txt").string(), "permission denied", locked);
}

// A write that stops part way, as on a full disk. The file-size limit makes any file system
// refuse the rest of the bytes, with no mount and no special rights.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process. When it is ignored, the write past the limit fails
    // with an error that the save can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
    // without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(SaveFailureTest, AWriteThatCannotCompleteLeavesTheOldFile) {
  WriteWhole(dir / "out.txt", "the old contents");
  // Set after the old file is written and in force through both saves of Check. The 5018-byte
  // document passes 1000 bytes, so the write has to stop part way.
  FileSizeLimit limit(1000);
  Check((dir / "out.txt").string(), "file too large", dir);
}

}  // namespace
