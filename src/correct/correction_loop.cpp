// The correction loop: one unknown word at a time, its record changed by the user's commands.
#include "correct/correction_loop.h"

#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "correct/save_document.h"
#include "engine/document.h"
#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "screen/key_input.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

enum class Command { None, Next, Previous, Change, Add, Save, Quit };

// Extended keys select nothing, so an arrow or function key whose scan code equals a letter's
// code does not act as that letter; Enter and Backspace keep their commands.
Command CommandFor(std::uint8_t key, bool special) {
  if (special) {
    if (key == platform::KeyEnter) return Command::Next;
    if (key == platform::KeyBackspace) return Command::Previous;
    return Command::None;
  }
  switch (key) {
    case 'N':
    case 'n':
      return Command::Next;
    case 'P':
    case 'p':
      return Command::Previous;
    case 'C':
    case 'c':
      return Command::Change;
    case 'A':
    case 'a':
      return Command::Add;
    case 'S':
    case 's':
      return Command::Save;
    case 'Q':
    case 'q':
      return Command::Quit;
    default:
      return Command::None;
  }
}

CorrectionEntry& Current(EditSession& session) {
  return session.corrections[session.currentWord - 1];
}

void WriteStatusAt(int row, std::string_view text) {
  platform::ConsoleGoto(StatusColumn, row);
  platform::ConsoleWrite(text);
}

void DrawStatusLines(EditSession& session) {
  const CorrectionEntry& entry = Current(session);
  if (entry.Changed) {
    platform::ConsoleGoto(StatusColumn, ChangedRow);
    platform::ConsoleWrite(ChangedLabel);
    platform::ConsoleWriteGlyphs(entry.Replacement.View());
  }
  platform::ConsoleGoto(StatusColumn, AddedRow);
  if (entry.AddedToDictionary)
    platform::ConsoleWrite(AddedText);
  else
    platform::ConsoleWriteBlanks(static_cast<int>(AddedText.size()));
}

void ShowWord(EditSession& session, const RowTable& rows, std::uint16_t word) {
  session.currentWord = word;
  DrawCorrectionScreen(session.check, rows, session.check.UnknownList[word - 1]);
  DrawStatusLines(session);
}

void ChangeWord(EditSession& session) {
  BlankStatusLine(CorrectionRow);
  BlankStatusLine(AddedRow);
  WriteStatusAt(CorrectionRow, CorrectionPrompt);
  screen::CursorOn();
  CorrectionEntry& entry = Current(session);
  std::string typed = platform::ConsoleReadLine();
  entry.Replacement.Assign(platform::KeepCharacters(typed, ReplacementCapacity));
  screen::CursorOff();
  BlankTypedRows(CorrectionRow);
  BlankStatusLine(ChangedRow);
  if (!entry.Replacement.Empty()) {
    entry.Changed = true;
    entry.AddedToDictionary = false;
  } else {
    entry.Changed = false;
  }
  DrawStatusLines(session);
}

void ToggleAddMark(EditSession& session) {
  CorrectionEntry& entry = Current(session);
  entry.Changed = false;
  entry.AddedToDictionary = !entry.AddedToDictionary;
  if (entry.AddedToDictionary) {
    BlankStatusLine(ChangedRow);
    WriteStatusAt(AddedRow, AddedText);
  } else {
    platform::ConsoleGoto(StatusColumn, AddedRow);
    platform::ConsoleWriteBlanks(static_cast<int>(AddedText.size()));
  }
}

}  // namespace

void CorrectionLoop(EditSession& session) {
  const engine::Check& check = session.check;
  const RowTable rows = BuildRowTable(check);
  session.currentWord = 1;
  DrawCorrectionScreen(check, rows, check.UnknownList[0]);
  for (;;) {
    std::uint8_t key = 0;
    bool special = screen::GetKey(key);
    std::uint16_t word = session.currentWord;
    switch (CommandFor(key, special)) {
      case Command::Next:
        if (word < check.UnknownList.size())
          ShowWord(session, rows, static_cast<std::uint16_t>(word + 1));
        break;
      case Command::Previous:
        if (word > 1) ShowWord(session, rows, static_cast<std::uint16_t>(word - 1));
        break;
      case Command::Change:
        ChangeWord(session);
        break;
      case Command::Add:
        ToggleAddMark(session);
        break;
      case Command::Save:
        WriteCorrectedDocument(session);
        break;
      case Command::Quit:
        return;
      case Command::None:
        break;
    }
  }
}

}  // namespace correct
