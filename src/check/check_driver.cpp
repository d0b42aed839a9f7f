// The check driver: opening both files, loading and scanning with progress lines, the notices,
// the edit menu, and giving everything back.
#include "check/check_driver.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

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

// Carries one check from opening the files to giving them back. CheckDocument sets the limits and
// the markup mode, opens document and dictionary and loads the personal list; LoadAndScan then
// loads, scans and, when unknown words were found, runs the edit menu. Everything shared lies in
// the CheckSession, whose parts point at one another, so it must stay in place while editing runs.
// BuildEditMenu has to come before the first check, as the menu is kept outside the session.
void ShowProgress(std::string_view text) {
  platform::ConsoleClear();
  screen::WriteCentered(ProgressRow, screen::NormalAttr, text);
  platform::ConsoleShowScreen();
}

// MasterDictionaryName is a marker and not a path: it hands the search for the file to the
// lexicon, while any other text is opened as given.
bool OpenDictionary(engine::Check& check, std::string_view path) {
  if (path == lexicon::MasterDictionaryName)
    return lexicon::OpenMasterDictionary(check.DictionaryFile);
  return engine::OpenTextFile(check.DictionaryFile, path);
}

// This does not end the check: after the key, LoadAndScan goes on to the edit menu with the words
// that were kept.
void ShowTooManyUnknown() {
  screen::WriteCentered(TooManyUnknownRow, screen::NormalAttr, TooManyUnknownText);
  screen::WriteCentered(UseFirstRow, screen::NormalAttr, UseFirstText);
  screen::WriteCentered(AcknowledgeRow, screen::NormalAttr, AcknowledgeText);
  screen::PressKeyPrompt();
}

// An ordinary input, not a reason to end the program: the message on a cleared screen, a key,
// and the frame comes back once the files are closed.
void ShowTooManyWords() {
  // The window is widened to the full 80 by 25 screen first, so that the clearing takes the frame
  // away too.
  platform::ConsoleSetWindow(1, 1, 80, 25);
  platform::ConsoleClear();
  // The array has no closing zero, so the view below takes its length from sizeof.
  const char lineEnds[] = {platform::Cr, platform::Lf, platform::Cr, platform::Lf};
  std::string_view twoLineEnds(lineEnds, sizeof lineEnds);
  platform::ConsoleWrite(twoLineEnds);
  platform::ConsoleWrite(TooManyWordsText);
  platform::ConsoleWrite(twoLineEnds);
  screen::PressKeyPrompt();
}

// A list not made yet is an empty one; one that cannot be read adds nothing and is not written.
void LoadPersonalList(CheckSession& session) {
  // The list and the sources are reset before any return, so a session used again keeps nothing of
  // an earlier check's list.
  session.personal = lexicon::PersonalList{};
  session.personal.rule = &session.check.Rule;
  session.edit.sources = {};
  if (!platform::OffersSuggestions() || PersonalListPath.empty()) return;
  auto loaded = lexicon::LoadPersonalList(PersonalListPath, session.check.Rule);
  // ENOENT alone goes on: the list stays empty but its path is still recorded, so that added words
  // have a place to be saved. Any other error leaves the sources without list and path.
  if (!loaded && loaded.Error().error != ENOENT) return;
  if (loaded) session.personal = std::move(*loaded);
  session.edit.sources.personal = &session.personal;
  session.edit.sources.personalPath = PersonalListPath;
}

// The dictionary opened once more, for the lookups of the near misses; only once the scan is
// done, as opening reads to the end of its text.
void OpenLexicon(CheckSession& session, std::string_view dictionaryPath) {
  if (!platform::OffersSuggestions()) return;
  // A session may be used for several checks, so a dictionary still open from before is closed
  // first.
  lexicon::CloseSortedDictionary(session.sorted);
  std::vector<std::string> places{std::string(dictionaryPath)};
  if (dictionaryPath == lexicon::MasterDictionaryName) places = lexicon::MasterDictionarySearch();
  // The places are tried in order and the first that opens is used; the call returns an error
  // value, so a false result means success. If none opens, sources.known stays null and editing
  // goes on without it.
  for (const std::string& place : places)
    if (!place.empty() && !lexicon::OpenSortedDictionary(session.sorted, place)) {
      // These are pointers into the session, so known holds good only while sorted is open and the
      // session is not moved.
      session.known = {{&session.sorted}, {&session.personal.sortedTexts}};
      session.edit.sources.known = &session.known;
      return;
    }
}

void RunEditMenu(CheckSession& session) {
  // Called once, before the loop, so changing between Edit and Show stays within the same editing
  // session.
  correct::BeginEditing(session.edit);
  for (;;) {
    std::uint8_t choice = screen::MenuRun(EditMenu);
    if (choice == EditItem) correct::CorrectionLoop(session.edit);
    if (choice == ShowItem) ShowDocument(session.check);
    if (choice == EditQuitItem) return;
  }
}

// Runs with both files open.
engine::LoadResult LoadAndScan(CheckSession& session, std::string_view dictionaryPath) {
  ShowProgress(PreparingText);
  engine::LoadResult loaded = engine::LoadDocument(session.check);
  // Nothing is scanned after a failed load; the result goes up to CheckDocument, which shows the
  // message for too many words.
  if (loaded != engine::LoadResult::Loaded) return loaded;
  ShowProgress(ScanningText);
  // The personal list's words go into the scan beside the dictionary, which is why the list must
  // be loaded before this point.
  if (lexicon::ScanDictionary(session.check, session.personal.sortedTexts) ==
      lexicon::ScanResult::TooManyUnknown)
    ShowTooManyUnknown();
  // With no unknown words there is nothing to edit, so the menu is not shown and the result is
  // still Loaded.
  if (session.check.UnknownList.empty()) return loaded;
  OpenLexicon(session, dictionaryPath);
  RunEditMenu(session);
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
  // The items must be added in the order of EditMenuItem, since RunEditMenu compares the menu's
  // answer with 1, 2 and 3.
  screen::MenuAddItem(MenuColumn, 10, NormalAttr, "Edit  -  Change misspelled words", EditMenu);
  screen::MenuAddItem(MenuColumn, 12, NormalAttr, "Show  -  Display the document on screen",
                      EditMenu);
  screen::MenuAddItem(MenuColumn, 16, NormalAttr, "Quit  -  Exit to the main menu", EditMenu);
}

markup::Mode CheckMode(ModeChoice choice, std::string_view documentPath) {
  // Tested first, so on the PC console even an explicitly chosen mode gives None.
  if (!platform::ChecksWholeDocument()) return markup::Mode::None;
  return choice ? *choice : markup::ModeForFileName(documentPath);
}

void CheckDocument(std::string_view documentPath, std::string_view dictionaryPath,
                   ModeChoice mode) {
  CheckSession session;
  CheckDocument(session, documentPath, dictionaryPath, mode);
}

void CheckDocument(CheckSession& session, std::string_view documentPath,
                   std::string_view dictionaryPath, ModeChoice mode) {
  if (documentPath.empty() || dictionaryPath.empty()) return;
  engine::Check& check = session.check;
  engine::UseLimits(check, ScreenCheckLimits());
  check.Markup = CheckMode(mode, documentPath);
  if (!engine::OpenTextFile(check.DocumentFile, documentPath)) {
    screen::ShowFileNotFound(documentPath);
    return;
  }
  // The document is already open here, so this exit has to give it back; the one above had opened
  // nothing.
  if (!OpenDictionary(check, dictionaryPath)) {
    screen::ShowFileNotFound(dictionaryPath);
    engine::ReleaseDocument(check);
    return;
  }
  LoadPersonalList(session);
  engine::LoadResult loaded = LoadAndScan(session, dictionaryPath);
  if (loaded == engine::LoadResult::TooManyWords) ShowTooManyWords();
  engine::ReleaseDocument(check);
  lexicon::CloseSortedDictionary(session.sorted);
  // The dictionary that known leads to has just been closed, and the caller's session may live on,
  // so the pointer is cleared.
  session.edit.sources.known = nullptr;
  if (loaded == engine::LoadResult::TooManyWords) screen::DrawFrameScreen();
}

}  // namespace check
