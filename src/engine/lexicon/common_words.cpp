// The built-in list of everyday words, one a line, sorted, and the test against it.
#include "engine/lexicon/common_words.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lexicon {
namespace {

constexpr char CommonWordLines[] =
#include "engine/lexicon/common_words.inc"
    ;

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t stop = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, stop));
    text.remove_prefix(std::min(stop + 1, text.size()));
  }
  return lines;
}

}  // namespace

bool IsCommonWord(std::string_view text) {
  static const std::vector<std::string_view> words =
      SplitLines({CommonWordLines, sizeof CommonWordLines - 1});
  return std::binary_search(words.begin(), words.end(), text);
}

}  // namespace lexicon
