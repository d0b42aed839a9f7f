// The check driver: opening both files, loading and scanning with progress lines, the notices,
// the edit menu, and giving everything back.
#include "check/check_driver.h"

#include <cstdint>

#include "check/dictionary_scan.h"
#include "check/document.h"
#include "check/document_viewer.h"
#include "check/master_dictionary.h"
#include "check/word_table.h"
#include "correct/correction_loop.h"
#include "platform/console.h"
#include "platform/dos_memory.h"
#include "screen/screen_text.h"
#include "shell/menu.h"
#include "shell/shell.h"

namespace check {
namespace {

using shell::Shell;

void ShowProgress(std::string_view text) {
  platform::ConsoleClear();
  screen::WriteCentered(ProgressRow, screen::NormalAttr, text);
  platform::ConsoleShowScreen();
}

bool OpenDictionary() {
  if (Shell.DictionaryPath == shell::MasterDictionaryName)
    return OpenMasterDictionary(Check.DictionaryFile);
  return OpenTextFile(Check.DictionaryFile, Shell.DictionaryPath);
}

void ShowTooManyUnknown() {
  screen::WriteCentered(TooManyUnknownRow, screen::NormalAttr, TooManyUnknownText);
  screen::WriteCentered(UseFirstRow, screen::NormalAttr, UseFirstText);
  screen::WriteCentered(AcknowledgeRow, screen::NormalAttr, AcknowledgeText);
  shell::PressKeyPrompt();
}

// An ordinary input, not a reason to end the program: the message on a cleared screen, a key,
// and the frame comes back once the files are closed.
void ShowTooManyWords() {
  platform::ConsoleSetWindow(1, 1, 80, 25);
  platform::ConsoleClear();
  const char lineEnds[] = {platform::Cr, platform::Lf, platform::Cr, platform::Lf};
  std::string_view twoLineEnds(lineEnds, sizeof lineEnds);
  platform::ConsoleWrite(twoLineEnds);
  platform::ConsoleWrite(TooManyWordsText);
  platform::ConsoleWrite(twoLineEnds);
  shell::PressKeyPrompt();
}

void RunEditMenu() {
  for (CorrectionEntry& entry : Check.CorrectionList)
    entry.Changed = entry.AddedToDictionary = false;
  for (;;) {
    std::uint8_t choice = shell::MenuRun(Shell.EditMenu);
    if (choice == shell::EditItem) correct::CorrectionLoop();
    if (choice == shell::ShowItem) ShowDocument();
    if (choice == shell::EditQuitItem) return;
  }
}

// Runs with both files open and the buffer held.
LoadResult LoadAndScan() {
  ShowProgress(PreparingText);
  LoadResult loaded = LoadDocument();
  if (loaded != LoadResult::Loaded) return loaded;
  ShowProgress(ScanningText);
  if (ScanDictionary() == ScanResult::TooManyUnknown) ShowTooManyUnknown();
  if (Check.UnknownCount > 0) RunEditMenu();
  return loaded;
}

}  // namespace

void CheckDocument() {
  if (Shell.DocumentPath.empty() || Shell.DictionaryPath.empty()) return;
  if (!OpenTextFile(Document.DocumentFile, Shell.DocumentPath)) {
    shell::ShowFileNotFound(Shell.DocumentPath);
    return;
  }
  if (!OpenDictionary()) {
    shell::ShowFileNotFound(Shell.DictionaryPath);
    platform::Close(Document.DocumentFile);
    return;
  }
  Document.DocumentBuffer = static_cast<std::uint8_t*>(platform::TakeBlock(DocumentCapacity));
  LoadResult loaded = LoadAndScan();
  if (loaded == LoadResult::TooManyWords) ShowTooManyWords();
  platform::GiveBlock(Document.DocumentBuffer, DocumentCapacity);
  Document.DocumentBuffer = nullptr;
  platform::Close(Check.DictionaryFile);
  platform::Close(Document.DocumentFile);
  if (loaded == LoadResult::TooManyWords) shell::DrawFrameScreen();
}

}  // namespace check
