// The value of one check: made empty under its limits, and what it gives back.
#include "engine/document.h"

#include <cassert>
#include <limits>

namespace engine {

Check::Check(const WordRule& rule, const CheckLimits& limits) : Rule(rule), Limits(limits) {
  // Positions are 16-bit offsets; the sort numbers entries in 16 bits too.
  assert(limits.documentBytes <= std::size_t{std::numeric_limits<Position>::max()} + 1);
  assert(limits.words <= 0x10000);
  WordTable.reserve(limits.words);
  UnknownList.reserve(limits.unknown);
}

Check::~Check() {
  ReleaseDocument(*this);
}

std::string_view LoadedText(const Check& check) {
  return {reinterpret_cast<const char*>(check.DocumentBuffer.data()), check.DocumentLength};
}

void ReleaseDocument(Check& check) {
  platform::Close(check.DocumentFile);
  platform::Close(check.DictionaryFile);
  check.DocumentBuffer = {};
  check.DocumentLength = 0;
}

}  // namespace engine
