// The check driver: opening both files, loading and scanning with progress lines, the notices,
// the edit menu, and giving everything back.
#include "check/check_driver.h"

#include <cstdint>

#include "check/document_viewer.h"
#include "correct/correction_loop.h"
#include "correct/corrections.h"
#include "engine/document.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "screen/frame_screen.h"
#include "screen/menu.h"
#include "screen/screen_text.h"

namespace check {
namespace {

void ShowProgress(std::string_view text) {
  platform::ConsoleClear();
  screen::WriteCentered(ProgressRow, screen::NormalAttr, text);
  platform::ConsoleShowScreen();
}

bool OpenDictionary(engine::Check& check, std::string_view path) {
  if (path == lexicon::MasterDictionaryName)
    return lexicon::OpenMasterDictionary(check.DictionaryFile);
  return engine::OpenTextFile(check.DictionaryFile, path);
}

void ShowTooManyUnknown() {
  screen::WriteCentered(TooManyUnknownRow, screen::NormalAttr, TooManyUnknownText);
  screen::WriteCentered(UseFirstRow, screen::NormalAttr, UseFirstText);
  screen::WriteCentered(AcknowledgeRow, screen::NormalAttr, AcknowledgeText);
  screen::PressKeyPrompt();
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
  screen::PressKeyPrompt();
}

void RunEditMenu(CheckSession& session) {
  correct::BeginEditing(session.edit);
  for (;;) {
    std::uint8_t choice = screen::MenuRun(EditMenu);
    if (choice == EditItem) correct::CorrectionLoop(session.edit);
    if (choice == ShowItem) ShowDocument(session.check);
    if (choice == EditQuitItem) return;
  }
}

// Runs with both files open.
engine::LoadResult LoadAndScan(CheckSession& session) {
  ShowProgress(PreparingText);
  engine::LoadResult loaded = engine::LoadDocument(session.check);
  if (loaded != engine::LoadResult::Loaded) return loaded;
  ShowProgress(ScanningText);
  if (lexicon::ScanDictionary(session.check) == lexicon::ScanResult::TooManyUnknown)
    ShowTooManyUnknown();
  if (!session.check.UnknownList.empty()) RunEditMenu(session);
  return loaded;
}

}  // namespace

const engine::CheckLimits& ScreenCheckLimits() {
  return platform::ChecksWholeDocument() ? engine::WholeDocumentLimits : engine::ScreenLimits;
}

const engine::WordRule& ScreenCheckRule() {
  return platform::ShowsUtf8() ? engine::UnicodeWordRule : engine::ByteWordRule;
}

void BuildEditMenu() {
  using screen::MenuColumn, screen::NormalAttr;
  EditMenu = screen::Menu{};
  screen::MenuSetOptions(EditMenu, {.hotKeyNeedsEnter = false, .wrapAround = true});
  screen::MenuAddItem(MenuColumn, 10, NormalAttr, "Edit  -  Change misspelled words", EditMenu);
  screen::MenuAddItem(MenuColumn, 12, NormalAttr, "Show  -  Display the document on screen",
                      EditMenu);
  screen::MenuAddItem(MenuColumn, 16, NormalAttr, "Quit  -  Exit to the main menu", EditMenu);
}

void CheckDocument(std::string_view documentPath, std::string_view dictionaryPath) {
  CheckSession session;
  CheckDocument(session, documentPath, dictionaryPath);
}

void CheckDocument(CheckSession& session, std::string_view documentPath,
                   std::string_view dictionaryPath) {
  if (documentPath.empty() || dictionaryPath.empty()) return;
  engine::Check& check = session.check;
  engine::UseLimits(check, ScreenCheckLimits());
  if (!engine::OpenTextFile(check.DocumentFile, documentPath)) {
    screen::ShowFileNotFound(documentPath);
    return;
  }
  if (!OpenDictionary(check, dictionaryPath)) {
    screen::ShowFileNotFound(dictionaryPath);
    engine::ReleaseDocument(check);
    return;
  }
  engine::LoadResult loaded = LoadAndScan(session);
  if (loaded == engine::LoadResult::TooManyWords) ShowTooManyWords();
  engine::ReleaseDocument(check);
  if (loaded == engine::LoadResult::TooManyWords) screen::DrawFrameScreen();
}

}  // namespace check
