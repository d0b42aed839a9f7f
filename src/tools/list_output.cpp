// Formatting the lister's lines and counting places.
#include "tools/list_output.h"

#include <charconv>

#include "platform/posix/input_stream.h"

namespace tools {
namespace {

constexpr std::uint8_t Cr = '\r', Lf = '\n', Tab = '\t';
constexpr std::uint64_t TabStopColumns = 8;

bool IsContinuationByte(std::uint8_t c) {
  return (c & 0xC0) == 0x80;
}

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

}  // namespace

void PlaceCounter::Advance(const std::uint8_t* from, const std::uint8_t* to) {
  for (const std::uint8_t* p = from; p < to; ++p) {
    std::uint8_t c = *p;
    if (c == Lf) {
      if (!afterCr_) ++line_;
      column_ = 0;
    } else if (c == Cr) {
      ++line_;
      column_ = 0;
    } else if (c == Tab && tabStops_) {
      column_ = (column_ / TabStopColumns + 1) * TabStopColumns;
    } else if (!countCharacters_ || !IsContinuationByte(c)) {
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
