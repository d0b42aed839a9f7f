// The string order of the distinct words.
#include "engine/lexicon/distinct_words.h"

#include <utility>

#include "engine/word_table.h"

namespace lexicon {

// By the first eight bytes, and only on a tie by the whole texts.
void SortByText(const DistinctWords& words, std::vector<std::uint32_t>& ids) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(ids.size());
  for (std::uint32_t id : ids) order.emplace_back(words.Prefix(id), id);
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return engine::TextLess(words.Text(a.second), words.Text(b.second));
  });
  for (std::size_t i = 0; i < order.size(); ++i) ids[i] = order[i].second;
}

}  // namespace lexicon
