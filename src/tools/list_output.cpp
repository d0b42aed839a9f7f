// Formatting the lister's lines and counting places.
#include "tools/list_output.h"

#include <charconv>

#include "platform/posix/input_stream.h"

namespace tools {
namespace {

// Turns a stream of bytes into line and column numbers and writes them with a word as one output
// line. PlaceCounter handles line ends and tab stops itself and passes other bytes to
// CharacterCounter when columns count characters. Both keep state between calls, so a CR LF pair
// or a UTF-8 sequence may be split across pieces, but the bytes must come in text order.
constexpr std::uint8_t Cr = '\r', Lf = '\n', Tab = '\t';
constexpr std::uint8_t FirstNonAscii = 0x80;
constexpr std::uint64_t TabStopColumns = 8;

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[24];
  // The largest 64-bit number has 20 digits, so the conversion cannot run out of room.
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

}  // namespace

void CharacterCounter::Take(std::uint8_t byte) {
  if (begun_ == 0 && byte < FirstNonAscii) {
    ++count_;
    return;
  }
  if (begun_ > 0) {
    if (platform::Utf8ContinuationFits({sequence_, begun_}, byte)) {
      sequence_[begun_++] = static_cast<char>(byte);
      if (begun_ == platform::Utf8LeadLength(static_cast<std::uint8_t>(sequence_[0]))) begun_ = 0;
      return;
    }
    // For E2 82 41, E2 was counted when it began the sequence; 41 does not fit, so 1 is added for
    // 82, and 41 then adds its own: 3.
    count_ += begun_ - 1;  // cut short: each byte after its first is a character of its own
    begun_ = 0;
  }
  ++count_;
  if (platform::Utf8LeadLength(byte) > 0) {
    sequence_[0] = static_cast<char>(byte);
    begun_ = 1;
  }
}

void CharacterCounter::Take(std::string_view bytes) {
  for (char c : bytes) Take(static_cast<std::uint8_t>(c));
}

void PlaceCounter::Advance(const std::uint8_t* from, const std::uint8_t* to) {
  for (const std::uint8_t* p = from; p < to; ++p) {
    std::uint8_t c = *p;
    if (c == Lf || c == Cr) {
      // An LF straight after a CR belongs to the line end already counted.
      if (c == Cr || !afterCr_) ++line_;
      column_ = 0;
      tabBase_ = 0;
      characters_ = CharacterCounter();
    } else if (c == Tab && tabStops_) {
      // Column() must be read before the characters are cleared, as it includes them: from 10
      // columns, (10 / 8 + 1) * 8 gives 16.
      column_ = tabBase_ = (Column() / TabStopColumns + 1) * TabStopColumns;
      characters_ = CharacterCounter();
    } else if (countCharacters_) {
      characters_.Take(c);
    } else {
      ++column_;
    }
    afterCr_ = c == Cr;
  }
}

std::string_view ShownName(std::string_view name) {
  return name == platform::StandardInputName ? StandardInputShownAs : name;
}

void AppendOccurrence(std::string& out, OutputForm form, std::string_view shownName,
                      TextPlace place, std::string_view word, std::string_view suggestions) {
  if (form == OutputForm::Gnu) {
    out += shownName;
    out += ':';
  }
  if (form != OutputForm::Words) {
    AppendNumber(out, place.line);
    out += ':';
    AppendNumber(out, place.column);
    out += ": ";
  }
  out += word;
  if (!suggestions.empty()) {
    out += ": ";
    out += suggestions;
  }
  out += '\n';
}

}  // namespace tools
