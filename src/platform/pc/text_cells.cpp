// Decoding outside text into cells.
#include "platform/pc/text_cells.h"

#include <cwchar>

#include "platform/pc/codepage437.h"
#include "platform/pc/console_mode.h"

namespace platform {
namespace {

// Cuts text into screen cells and turns each into a code page byte and a character.
// Utf8SequenceLength checks a sequence one byte at a time through Utf8ContinuationFits, and
// CellBytes makes a cell size of its answer. The column and byte counts all step through text by
// CellBytes, so they agree on where a cell ends.
constexpr std::uint8_t StandInCode = '?';

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8LeadLength(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // ASCII, a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF
}

// The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
bool Utf8ContinuationFits(std::string_view begun, std::uint8_t next) {
  // A lead that begins nothing has length 0, so this test also refuses it.
  if (begun.empty() || begun.size() >= Utf8LeadLength(static_cast<std::uint8_t>(begun[0])))
    return false;
  if (!IsContinuation(next)) return false;
  // Only the second byte has narrowed ranges; from the third on, every continuation byte fits.
  if (begun.size() > 1) return true;
  switch (static_cast<std::uint8_t>(begun[0])) {
    // E0 A0 80 is U+0800, the first character that needs three bytes.
    case 0xE0:
      return next >= 0xA0;
    case 0xED:
      return next <= 0x9F;
    case 0xF0:
      return next >= 0x90;
    case 0xF4:
      return next <= 0x8F;
    default:
      return true;
  }
}

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t length = Utf8LeadLength(static_cast<std::uint8_t>(text[0]));
  // A sequence cut off by the end of text counts as none, so CellBytes then takes its bytes one by
  // one.
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!Utf8ContinuationFits(text.substr(0, i), static_cast<std::uint8_t>(text[i]))) return 0;
  return length;
}

// Checks the length only, so the result has meaning just for a well-formed sequence. E2 82 AC goes
// 0x2, 0x82, 0x20AC.
char32_t DecodeUtf8(std::string_view sequence) {
  // Indexed by the sequence's length: the mask strips the length marker from the lead byte.
  static constexpr std::uint8_t LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  if (sequence.empty() || sequence.size() > MaxCharacterBytes) return 0;
  char32_t character = static_cast<std::uint8_t>(sequence[0]) & LeadBits[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i)
    character = (character << 6) | (static_cast<std::uint8_t>(sequence[i]) & 0x3F);
  return character;
}

// Picks the shortest form by the value's range: U+00E9 becomes C3 A9.
void AppendUtf8(char32_t c, std::string& text) {
  auto put = [&text](char32_t byte) { text.push_back(static_cast<char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

std::size_t CellBytes(std::string_view text) {
  if (text.empty()) return 0;
  if (!ShowsUtf8()) return 1;
  std::size_t length = Utf8SequenceLength(text);
  // A byte that begins no sequence still takes a cell, so the loops that step by CellBytes move on
  // every time.
  return length ? length : 1;
}

TextCell CellOf(std::string_view cellBytes) {
  TextCell cell;
  if (cellBytes.empty()) return cell;
  cell.code = static_cast<std::uint8_t>(cellBytes[0]);
  // A single byte leaves character at 0, so its glyph is drawn.
  if (cellBytes.size() < 2) return cell;
  char32_t character = DecodeUtf8(cellBytes);
  // Wide, combining and non-printing characters would move the rest of the row.
  if (::wcwidth(static_cast<wchar_t>(character)) != 1) character = StandInCharacter;
  int code = Cp437FromGlyph(character);
  // Without a code page byte for the character, the cell's code is "?" while the character itself
  // is kept for drawing.
  cell.code = code >= 0 ? static_cast<std::uint8_t>(code) : StandInCode;
  cell.character = character;
  return cell;
}

std::size_t ColumnsOf(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size(); at += CellBytes(text.substr(at))) ++columns;
  return columns;
}

std::size_t BytesOfColumns(std::string_view text, std::size_t columns) {
  std::size_t at = 0;
  for (; at < text.size() && columns > 0; --columns) at += CellBytes(text.substr(at));
  return at;
}

std::size_t BytesWithin(std::string_view text, std::size_t maxBytes) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at + CellBytes(text.substr(at));
    // A cell that would cross the limit stays out whole: a three-byte character at the start with
    // maxBytes 2 gives 0.
    if (next > maxBytes) break;
    at = next;
  }
  return at;
}

}  // namespace platform
