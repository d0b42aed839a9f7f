// Turning the markup filters' [start, end) ranges into the word rule's spans.
#include "engine/markup_ranges.h"

#include <algorithm>

namespace engine {

CheckedRanges ToCheckedRanges(std::span<const markup::Range> ranges, std::size_t offset,
                              std::size_t size) {
  // Comparing size with the room left above offset avoids wrapping: the default size with offset
  // 10 gives the maximum, where a plain sum would give 9.
  std::size_t limit = size > std::numeric_limits<std::size_t>::max() - offset
                          ? std::numeric_limits<std::size_t>::max()
                          : offset + size;
  CheckedRanges checked;
  checked.whole = false;
  checked.ranges.reserve(ranges.size());
  for (const markup::Range& range : ranges) {
    std::size_t start = std::max(range.start, offset), end = std::min(range.end, limit);
    // With offset 10 and size 6, [5, 20) becomes start 0, length 6, while [2, 8) clips to start
    // 10, end 8 and is dropped before the subtraction could wrap.
    if (start < end) checked.ranges.push_back({start - offset, end - start});
  }
  return checked;
}

CheckedRanges MarkupRanges(markup::Mode mode, std::string_view text) {
  if (mode == markup::Mode::None) return WholeText;
  return ToCheckedRanges(markup::CheckedRanges(mode, text));
}

std::size_t CheckedRangeEnd(const CheckedRanges& checked, std::size_t position, std::size_t size) {
  if (checked.whole) return size;
  // The search needs the ranges in order of start; only the one just before the first that starts
  // after position is tested.
  auto after =
      std::upper_bound(checked.ranges.begin(), checked.ranges.end(), position,
                       [](std::size_t at, const WordSpan& range) { return at < range.start; });
  if (after == checked.ranges.begin()) return position;
  const WordSpan& range = *(after - 1);
  return position < range.End() ? range.End() : position;
}

}  // namespace engine
