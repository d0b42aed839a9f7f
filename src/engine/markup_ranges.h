// The markup filters' ranges as the word rule takes them: the one place that turns a mode and a
// text into engine::CheckedRanges, so every reader of words skips the same markup.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "markup/markup.h"

namespace engine {

// The parts of ranges of a larger text that lie in its bytes [offset, offset + size), moved back
// by offset: the checked ranges of that piece.
CheckedRanges ToCheckedRanges(std::span<const markup::Range> ranges, std::size_t offset = 0,
                              std::size_t size = std::numeric_limits<std::size_t>::max());

// What the mode checks of text; None checks the whole text.
CheckedRanges MarkupRanges(markup::Mode mode, std::string_view text);

// The end of the checked range that holds position, or position when none does (the whole
// text's size when checked is whole).
std::size_t CheckedRangeEnd(const CheckedRanges& checked, std::size_t position, std::size_t size);

}  // namespace engine
