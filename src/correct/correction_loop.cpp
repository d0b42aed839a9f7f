// The correction loop: one unknown word at a time, its record changed by the user's commands.
#include "correct/correction_loop.h"

#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "correct/save_document.h"
#include "engine/document.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/keys.h"
#include "platform/pc/screen_memory.h"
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

// Right-aligned on the progress row, in the attribute of the context's normal text; nothing
// in the PC console, whose screen says nothing of it.
void WriteProgressRow(std::string_view text) {
  if (!platform::ShowsCorrectionProgress()) return;
  auto attr = static_cast<screen::ScreenAttr>(platform::Console.attr & ~platform::IntensityBit);
  std::string row(platform::ScreenColumns - text.size(), ' ');
  row += text;
  screen::WriteAt(1, ProgressScreenRow, attr, row);
}

void DrawWord(EditSession& session, const RowTable& rows, std::size_t word) {
  session.currentWord = word;
  DrawCorrectionScreen(session.check, rows, session.check.UnknownList[word - 1]);
  WriteProgressRow(ProgressText(word, session.check.UnknownList.size()));
}

void ShowWord(EditSession& session, const RowTable& rows, std::size_t word) {
  DrawWord(session, rows, word);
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

std::string ProgressText(std::size_t word, std::size_t count) {
  return "Word " + std::to_string(word) + " of " + std::to_string(count);
}

void CorrectionLoop(EditSession& session) {
  const engine::Check& check = session.check;
  const RowTable rows = BuildRowTable(check);
  DrawWord(session, rows, 1);
  for (;;) {
    std::uint8_t key = 0;
    bool special = screen::GetKey(key);
    std::size_t word = session.currentWord;
    switch (CommandFor(key, special)) {
      case Command::Next:
        if (word < check.UnknownList.size())
          ShowWord(session, rows, word + 1);
        else
          WriteProgressRow(LastWordText);
        break;
      case Command::Previous:
        if (word > 1)
          ShowWord(session, rows, word - 1);
        else
          WriteProgressRow(FirstWordText);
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
