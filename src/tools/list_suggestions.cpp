// Suggestions for the lister's lines.
#include "tools/list_suggestions.h"

#include "tools/suggest.h"

namespace tools {

bool ListSuggestions::Open(const std::vector<std::string>& dictionaries,
                           std::vector<std::vector<std::string>> personalTexts) {
  if (!OpenNamedDictionaries(dictionaries, opened_)) return false;
  personal_ = std::move(personalTexts);
  for (const auto& file : opened_.files) lexicon_.dictionaries.push_back(file.get());
  for (const auto& texts : personal_) lexicon_.lists.push_back(&texts);
  return true;
}

std::string ListSuggestions::For(std::string_view word) {
  auto [at, added] = done_.try_emplace(std::string(word));
  if (added)
    for (const std::string& suggestion : Suggest(lexicon_, word))
      at->second += (at->second.empty() ? "" : ", ") + suggestion;
  return at->second;
}

}  // namespace tools
