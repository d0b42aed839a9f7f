// The console on the screen memory. Output moves the cursor as the PC console does: writing in
// the window's last column wraps at once, and a line feed on the last row scrolls the window.
// In Linux text mode a line feed also returns to the first column, and while UTF-8 is shown a
// well-formed sequence is one cell, shown once its last byte has come.
#include "platform/pc/console.h"

#include <algorithm>

#include "platform/pc/backend.h"
#include "platform/pc/codepage437.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"

namespace platform {
namespace {

constexpr std::uint8_t Tab = 9, DeleteKey = 127;

void ScrollWindowUp() {
  for (int row = Console.top; row < Console.bottom; ++row)
    for (int column = Console.left; column <= Console.right; ++column)
      StoreTextCellAt(CellOffset(column, row),
                      TextCell{CellChar(column, row + 1), CellCharacter(column, row + 1)},
                      CellAttr(column, row + 1));
  for (int column = Console.left; column <= Console.right; ++column)
    StoreCell(column, Console.bottom, BlankChar, Console.attr);
}

void LineFeed() {
  if (Console.row < Console.bottom)
    ++Console.row;
  else
    ScrollWindowUp();
  ScreenMemory.dirty = true;  // the cursor moved
}

void ShowCell(TextCell cell, std::uint8_t attr) {
  StoreTextCellAt(CellOffset(Console.column, Console.row), cell, attr);
  if (++Console.column > Console.right) {
    Console.column = Console.left;
    LineFeed();
  }
}

void WriteGlyph(std::uint8_t byte) {
  ShowCell(TextCell{byte, 0}, Console.attr);
}

// A sequence cut short shows as the glyphs of its bytes.
void FlushSequence() {
  std::string bytes;
  bytes.swap(Console.sequence);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ShowCell(TextCell{static_cast<std::uint8_t>(bytes[i]), 0}, Console.sequenceAttrs[i]);
}

// True when the byte went into a sequence (begun, continued or finished).
bool TakeIntoSequence(std::uint8_t byte) {
  std::string& sequence = Console.sequence;
  if (!sequence.empty()) {
    if (!Utf8ContinuationFits(sequence, byte)) {
      FlushSequence();
      return TakeIntoSequence(byte);
    }
    Console.sequenceAttrs[sequence.size()] = Console.attr;
    sequence.push_back(static_cast<char>(byte));
    if (sequence.size() == Utf8LeadLength(static_cast<std::uint8_t>(sequence[0]))) {
      TextCell cell = CellOf(sequence);
      sequence.clear();
      ShowCell(cell, Console.sequenceAttrs[0]);
    }
    return true;
  }
  if (!ShowsUtf8() || Utf8LeadLength(byte) == 0) return false;
  Console.sequenceAttrs[0] = Console.attr;
  sequence.push_back(static_cast<char>(byte));
  return true;
}

Backend& PresentedBackend() {
  FlushSequence();
  Backend& backend = ActiveBackend();
  backend.Present();
  return backend;
}

// One key as the keyboard sent it: a byte, or while UTF-8 is shown a character's whole
// sequence. A scan code is a byte of its own whatever its value.
std::string ReadTypedKey(Backend& backend) {
  std::string key(1, static_cast<char>(backend.ReadKeyByte()));
  auto first = static_cast<std::uint8_t>(key[0]);
  if (Console.scanCodeNext) {
    Console.scanCodeNext = false;
    return key;
  }
  Console.scanCodeNext = first == 0;
  if (!ShowsUtf8()) return key;
  for (std::size_t length = Utf8LeadLength(first); key.size() < length;)
    key.push_back(static_cast<char>(backend.ReadKeyByte()));
  return key;
}

std::string TakeTypedKey(Backend& backend) {
  if (Console.keyAhead.empty()) return ReadTypedKey(backend);
  std::string key;
  key.swap(Console.keyAhead);
  return key;
}

// The PC's key byte for a key, or -1 for a character code page 437 lacks.
int PcKeyOf(std::string_view key) {
  if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
  if (Utf8SequenceLength(key) != key.size()) return -1;
  int code = Cp437FromGlyph(DecodeUtf8(key));
  return code >= 128 ? code : -1;  // the glyphs of 1..31 would act as control keys
}

// The bytes a typed key adds to a line: a stray byte while UTF-8 is shown stands for its
// glyph, so that the line stays valid UTF-8.
std::string TypedText(std::string key) {
  if (!ShowsUtf8() || key.size() != 1 || static_cast<std::uint8_t>(key[0]) < 128) return key;
  std::string text;
  AppendUtf8(Cp437Glyph(static_cast<std::uint8_t>(key[0])), text);
  return text;
}

// Control bytes typed are line editing or nothing: kept, they would make names no one can
// type and end a saved document at a Ctrl-Z. The Tab is text.
bool IsTypedText(std::string_view key) {
  auto first = static_cast<std::uint8_t>(key[0]);
  if (key.size() > 1) return Utf8SequenceLength(key) == key.size();
  return (first >= BlankChar || first == Tab) && first != DeleteKey;
}

std::size_t LastCharacterStart(std::string_view line) {
  std::size_t at = 0, last = 0;
  while (at < line.size()) {
    last = at;
    at += CellBytes(line.substr(at));
  }
  return last;
}

}  // namespace

void ConsoleStart() {
  Console = ConsoleState{};
  Console.attr = CellAttr(Console.column, Console.row);
}

void ConsoleSetWindow(int x1, int y1, int x2, int y2) {
  FlushSequence();
  if (x1 < 1 || y1 < 1 || x2 > ScreenColumns || y2 > ScreenRows || x1 > x2 || y1 > y2) return;
  Console.left = x1;
  Console.top = y1;
  Console.right = x2;
  Console.bottom = y2;
  Console.column = x1;
  Console.row = y1;
  ScreenMemory.dirty = true;
}

void ConsoleClear() {
  FlushSequence();
  for (int row = Console.top; row <= Console.bottom; ++row)
    for (int column = Console.left; column <= Console.right; ++column)
      StoreCell(column, row, BlankChar, Console.attr);
  Console.column = Console.left;
  Console.row = Console.top;
}

void ConsoleGoto(int column, int row) {
  FlushSequence();
  int x = Console.left + column - 1, y = Console.top + row - 1;
  if (column < 1 || row < 1 || x > Console.right || y > Console.bottom) return;
  Console.column = x;
  Console.row = y;
  ScreenMemory.dirty = true;
}

void ConsoleHighIntensity() {
  Console.attr |= IntensityBit;
}
void ConsoleLowIntensity() {
  Console.attr &= static_cast<std::uint8_t>(~IntensityBit);
}

void ConsoleWrite(std::uint8_t byte) {
  if (TakeIntoSequence(byte)) return;
  switch (byte) {
    case Cr:
      Console.column = Console.left;
      ScreenMemory.dirty = true;
      return;
    case Lf:
      if (LineFeedStartsLine()) Console.column = Console.left;
      LineFeed();
      return;
    case Bs:
      if (Console.column > Console.left) --Console.column;
      ScreenMemory.dirty = true;
      return;
    case Bel:
      ActiveBackend().Beep();
      return;
    default:
      WriteGlyph(byte);
  }
}

void ConsoleWrite(std::string_view text) {
  for (char c : text) ConsoleWrite(static_cast<std::uint8_t>(c));
}

void ConsoleWriteGlyphs(std::string_view text) {
  for (char c : text)
    if (!TakeIntoSequence(static_cast<std::uint8_t>(c))) WriteGlyph(static_cast<std::uint8_t>(c));
  FlushSequence();
}

void ConsoleWriteBlanks(int n) {
  for (int i = 0; i < n; ++i) ConsoleWrite(BlankChar);
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite(Cr);
  ConsoleWrite(Lf);
}

bool ConsoleKeyWaiting() {
  Backend& backend = PresentedBackend();
  if (!Console.keyAhead.empty()) return true;
  if (!ShowsUtf8()) return backend.PollKey();
  while (backend.PollKey()) {
    std::string key = ReadTypedKey(backend);
    if (PcKeyOf(key) >= 0) {
      Console.keyAhead = key;
      return true;
    }
  }
  return false;
}

std::uint8_t ConsoleReadKey() {
  Backend& backend = PresentedBackend();
  for (;;) {
    int code = PcKeyOf(TakeTypedKey(backend));
    if (code >= 0) return static_cast<std::uint8_t>(code);
  }
}

namespace {

std::optional<std::string> ReadLine(bool escapeGivesUp) {
  std::string line;
  std::size_t characters = 0;
  bool givenUp = false;
  for (;;) {
    Backend& backend = PresentedBackend();
    std::string key = TakeTypedKey(backend);
    auto first = static_cast<std::uint8_t>(key[0]);
    if (key.size() == 1 && first == 0) {
      TakeTypedKey(backend);  // an extended key's scan code: no editing key of ours
    } else if (key.size() == 1 && first == Cr) {
      break;
    } else if (key.size() == 1 && first == Esc && escapeGivesUp) {
      givenUp = true;
      break;
    } else if (key.size() == 1 && (first == Bs || first == DeleteKey)) {
      if (!line.empty()) {
        line.erase(LastCharacterStart(line));
        --characters;
        ConsoleWrite(Bs);
        ConsoleWrite(BlankChar);
        ConsoleWrite(Bs);
      }
    } else if (characters < ConsoleLineLimit && IsTypedText(key)) {
      std::string text = TypedText(key);
      line += text;
      ++characters;
      ConsoleWriteGlyphs(text);
    }
  }
  ConsoleWrite(Cr);
  ConsoleWrite(Lf);
  if (givenUp) return std::nullopt;
  return line;
}

}  // namespace

std::string ConsoleReadLine() {
  return *ReadLine(false);
}

std::optional<std::string> ConsoleReadLineOrEscape() {
  return ReadLine(true);
}

FlowMove FlowOver(int& column, std::uint8_t firstByte, int width) {
  if (firstByte == Lf) {
    if (LineFeedStartsLine()) column = 1;
    return FlowMove::DownAfter;
  }
  if (firstByte == Cr) {
    column = 1;
    return FlowMove::SameRow;
  }
  // The cell that takes the count past the row starts the next one, as the count always has.
  if (++column != width + 1) return FlowMove::SameRow;
  column = 1;
  return FlowMove::WrapBefore;
}

std::string_view KeepCharacters(std::string_view line, std::size_t n) {
  return line.substr(0, BytesOfColumns(line, n));
}

void ConsoleDelay(unsigned ms) {
  PresentedBackend().SleepMilliseconds(ms);
}

void ConsoleShowScreen() {
  PresentedBackend();
}

}  // namespace platform
