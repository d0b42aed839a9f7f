// Outside text (documents, file names, typed lines) as the screen cells it shows in. While the
// console shows UTF-8, each well-formed sequence is one cell; a character the terminal would
// draw in two cells or in none is one stand-in cell; every other byte is its code page 437
// glyph. Otherwise every byte is one cell, as on the PC. Every count of columns of outside text
// goes through here, so that it agrees with what the screen shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t MaxCharacterBytes = 4;
constexpr char32_t StandInCharacter = 0xFFFD;

// One cell: the code page 437 byte kept in screen memory, and the character drawn instead of
// that byte's glyph (0: the glyph is drawn).
struct TextCell {
  std::uint8_t code = 0x20;
  char32_t character = 0;
};

// The length (2..4) of the sequence a byte begins, or 0 when it begins none.
std::size_t Utf8LeadLength(std::uint8_t lead);
// Whether next may follow the bytes of a begun, unfinished sequence.
bool Utf8ContinuationFits(std::string_view begun, std::uint8_t next);
// The length of the well-formed multi-byte sequence that text begins with, or 0.
std::size_t Utf8SequenceLength(std::string_view text);
char32_t DecodeUtf8(std::string_view sequence);
void AppendUtf8(char32_t character, std::string& text);

// The bytes of text's first cell: 0 for an empty text.
std::size_t CellBytes(std::string_view text);
// The cell of the bytes of one cell.
TextCell CellOf(std::string_view cellBytes);
std::size_t ColumnsOf(std::string_view text);
// The bytes of text's first cells, at most columns of them: no cut falls inside a sequence.
std::size_t BytesOfColumns(std::string_view text, std::size_t columns);
// The longest start of text of at most maxBytes bytes that ends at a cell's end.
std::size_t BytesWithin(std::string_view text, std::size_t maxBytes);

}  // namespace platform
