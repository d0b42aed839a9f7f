// How common a word is, for ranking suggestions: membership in a small list of everyday words
// (the small American word list, built in), a frequency signal that needs no counts.
#pragma once

#include <string_view>

namespace lexicon {

// Whether the compared text (upper case) is an everyday word.
bool IsCommonWord(std::string_view text);

}  // namespace lexicon
