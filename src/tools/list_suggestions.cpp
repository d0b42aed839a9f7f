// Suggestions for the lister's lines.
#include "tools/list_suggestions.h"

#include "engine/lexicon/suggest.h"

namespace tools {

// Gathers the dictionaries and personal texts into one lexicon, then answers each word from it,
// keeping the finished line for repeats. Open must come before For. The lexicon holds pointers
// into opened_ and personal_, so neither may change afterwards.
platform::Outcome ListSuggestions::Open(const std::vector<std::string>& dictionaries,
                                        std::vector<std::vector<std::string>> personalTexts) {
  if (platform::Outcome failure = lexicon::OpenNamedDictionaries(dictionaries, opened_))
    return failure;
  personal_ = std::move(personalTexts);
  for (const auto& file : opened_) lexicon_.dictionaries.push_back(file.get());
  for (const auto& texts : personal_) lexicon_.lists.push_back(&texts);
  return std::nullopt;
}

platform::Result<std::string> ListSuggestions::For(std::string_view word) {
  auto done = done_.find(std::string(word));
  if (done != done_.end()) return done->second;
  platform::Result<std::vector<std::string>> suggestions = lexicon::Suggest(lexicon_, word);
  // A failure is not stored, so the same word is looked up again next time.
  if (!suggestions) return suggestions.Error();
  std::string line;
  for (const std::string& suggestion : *suggestions)
    line += (line.empty() ? "" : ", ") + suggestion;
  // An empty line is stored too, which spares words without near misses a second search.
  done_.emplace(std::string(word), line);
  return line;
}

}  // namespace tools
