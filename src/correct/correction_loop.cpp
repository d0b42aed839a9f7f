// The correction loop: one unknown word at a time, its record changed by the user's commands.
#include "correct/correction_loop.h"

#include <algorithm>
#include <optional>

#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "correct/save_document.h"
#include "engine/document.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/keys.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "screen/key_input.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

// Take does not say which suggestion was chosen, so the loop passes the key itself on to
// TakeSuggestion.
enum class Command { None, Next, Previous, Change, Add, Save, Quit, Take };

constexpr std::string_view SuggestionGap = "  ";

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
      // The digits 1 to 9 match OfferedLimit, so each suggestion offered has a key of its own; 0
      // selects nothing.
      return key >= '1' && key <= '9' ? Command::Take : Command::None;
  }
}

// currentWord counts from 1, so word 1 is corrections[0]. Nothing is checked here: with no
// records, or with currentWord at 0, the access is out of bounds.
CorrectionEntry& Current(EditSession& session) {
  return session.corrections[session.currentWord - 1];
}

void WriteStatusAt(int row, std::string_view text) {
  platform::ConsoleGoto(StatusColumn, row);
  platform::ConsoleWrite(text);
}

// The changed row is only written, never blanked, so it must be clear beforehand: ShowWord has
// just redrawn the whole screen, and TakeCorrection blanks the row itself. The added row is either
// written or blanked over the same width.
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
  // The context may have left the console in high intensity, so the bit is masked out of a copy
  // and the console's own attribute stays as it was.
  auto attr = static_cast<screen::ScreenAttr>(platform::Console.attr & ~platform::IntensityBit);
  // Padding to the full width wipes the longer text shown before, as when "Last word" replaces
  // "Word 12 of 12". The text must not exceed the screen width, or the unsigned subtraction wraps.
  std::string row(platform::ScreenColumns - text.size(), ' ');
  row += text;
  screen::WriteAt(1, ProgressScreenRow, attr, row);
}

// The correction of the nearest other occurrence of the same word, those before it first.
std::optional<std::string> RepeatedCorrection(const EditSession& session) {
  const engine::Check& check = session.check;
  std::string text = engine::ComparedText(UnknownWordText(check, session.currentWord));
  auto correctedSame = [&](std::size_t word) {
    const CorrectionEntry& entry = session.corrections[word - 1];
    return entry.Changed && engine::ComparedText(UnknownWordText(check, word)) == text;
  };
  // The decrement follows the test, so from word 4 this visits 3, 2 and 1, and from word 1
  // nothing.
  for (std::size_t word = session.currentWord; word-- > 1;)
    if (correctedSame(word)) return std::string(session.corrections[word - 1].Replacement.View());
  for (std::size_t word = session.currentWord + 1; word <= check.UnknownList.size(); ++word)
    if (correctedSame(word)) return std::string(session.corrections[word - 1].Replacement.View());
  return std::nullopt;
}

// In the attribute of the context's normal text, which the row keeps.
void WriteSuggestionRow(EditSession& session) {
  // Cleared before the early return, so that without a lexicon the digit keys find nothing to
  // take.
  session.offered.clear();
  if (!session.sources.known) return;
  session.offered = OfferedFor(session);
  std::uint8_t kept = platform::Console.attr;
  platform::ConsoleLowIntensity();
  // ConsoleGoto counts window rows, so screen row 12 becomes window row 10.
  platform::ConsoleGoto(StatusColumn, SuggestionScreenRow - WindowRowOffset);
  // This also cuts session.offered to what fits on the row, so a digit can only take a suggestion
  // the user sees.
  platform::ConsoleWriteGlyphs(SuggestionRowText(session.offered));
  platform::Console.attr = kept;
}

// currentWord is set first because the suggestion row is worked out from it. The correction screen
// clears the window, so the suggestion row has to be written after it.
void DrawWord(EditSession& session, const RowTable& rows, std::size_t word) {
  session.currentWord = word;
  DrawCorrectionScreen(session.check, rows, session.check.UnknownList[word - 1]);
  WriteProgressRow(ProgressText(word, session.check.UnknownList.size()));
  WriteSuggestionRow(session);
}

void ShowWord(EditSession& session, const RowTable& rows, std::size_t word) {
  DrawWord(session, rows, word);
  DrawStatusLines(session);
}

void TakeCorrection(EditSession& session, std::string_view correction) {
  CorrectionEntry& entry = Current(session);
  entry.Replacement.Assign(platform::KeepCharacters(correction, ReplacementCapacity));
  BlankStatusLine(ChangedRow);
  if (!entry.Replacement.Empty()) {
    entry.Changed = true;
    // A word is either changed or marked as added, not both. An empty correction withdraws the
    // change but leaves an existing mark, which DrawStatusLines then shows again.
    entry.AddedToDictionary = false;
  } else {
    entry.Changed = false;
  }
  DrawStatusLines(session);
}

// The changed row is left alone while the user types, so an earlier correction stays readable
// until TakeCorrection replaces it.
void ChangeWord(EditSession& session) {
  BlankStatusLine(CorrectionRow);
  BlankStatusLine(AddedRow);
  WriteStatusAt(CorrectionRow, CorrectionPrompt);
  screen::CursorOn();
  std::string typed = platform::ConsoleReadLine();
  screen::CursorOff();
  BlankTypedRows(CorrectionRow);
  TakeCorrection(session, typed);
}

// As if the suggestion had been typed at the prompt; a digit beyond those offered does nothing.
void TakeSuggestion(EditSession& session, std::uint8_t digit) {
  // '1' gives index 0. With two suggestions offered, '3' gives 2 and is refused below.
  std::size_t chosen = digit - '1';
  if (chosen >= session.offered.size()) return;
  BlankStatusLine(AddedRow);
  TakeCorrection(session, std::string(session.offered[chosen]));
}

void ToggleAddMark(EditSession& session) {
  CorrectionEntry& entry = Current(session);
  // The Replacement text stays in the record but counts for nothing while Changed is false.
  // Removing the mark later does not bring the correction back.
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

std::string SuggestionRowText(std::vector<std::string>& offered) {
  // StatusColumn itself can be used, hence the + 1: columns 5 to 80 make 76.
  const std::size_t room = platform::ScreenColumns - StatusColumn + 1;
  std::string row;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    std::string next =
        (i ? std::string(SuggestionGap) : std::string()) + std::to_string(i + 1) + " " + offered[i];
    if (platform::ColumnsOf(row + next) > room) {
      // Stops at the first suggestion that does not fit, even if a later one is shorter, so the
      // numbers on the row stay equal to the positions in offered.
      offered.resize(i);
      break;
    }
    row += next;
  }
  return row;
}

// The repeated correction goes in first and counts towards OfferedLimit, leaving room for at most
// eight from the lexicon. A suggestion equal to one already in the list is skipped.
std::vector<std::string> OfferedFor(EditSession& session) {
  std::vector<std::string> offered;
  if (std::optional<std::string> repeated = RepeatedCorrection(session))
    offered.push_back(std::move(*repeated));
  std::string_view word = UnknownWordText(session.check, session.currentWord);
  if (session.sources.known && !word.empty()) {
    auto found = session.suggestions.For(*session.sources.known, word);
    if (found)
      for (const std::string& suggestion : *found)
        if (offered.size() < OfferedLimit &&
            std::find(offered.begin(), offered.end(), suggestion) == offered.end())
          offered.push_back(suggestion);
  }
  return offered;
}

std::string ProgressText(std::size_t word, std::size_t count) {
  return "Word " + std::to_string(word) + " of " + std::to_string(count);
}

void CorrectionLoop(EditSession& session) {
  const engine::Check& check = session.check;
  // Built once for the whole loop: corrections go into the session's records and leave the loaded
  // bytes alone, so the rows stay valid.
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
      case Command::Take:
        TakeSuggestion(session, key);
        break;
      case Command::Quit:
        // Leaves without saving or asking; the records remain in the session.
        return;
      case Command::None:
        break;
    }
  }
}

}  // namespace correct
