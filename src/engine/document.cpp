// The value of one check: made empty under its limits, and what it gives back.
#include "engine/document.h"

#include <algorithm>
#include <cassert>

namespace engine {

Check::Check(const WordRule& rule, const CheckLimits& limits) : Rule(rule) {
  UseLimits(*this, limits);
}

void UseLimits(Check& check, const CheckLimits& limits) {
  assert(limits.documentBytes <= MaxDocumentBytes);
  check.Limits = limits;
  // A table without a limit grows with its document; one of the screen's size is kept whole.
  check.WordTable.reserve(std::min(limits.words, WordTableCapacity));
  check.UnknownList.reserve(std::min(limits.unknown, UnknownCapacity));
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
  check.DocumentLoadedWhole = false;
}

}  // namespace engine
