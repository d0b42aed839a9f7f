// The near misses the lister prints after each unknown word (--suggest), worked out once for
// each distinct word, from the same dictionaries and personal lists the listing uses.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/dictionary_places.h"
#include "platform/pc/failure.h"

namespace tools {

class ListSuggestions {
 public:
  // personalTexts: each personal list's sorted texts.
  platform::Outcome Open(const std::vector<std::string>& dictionaries,
                         std::vector<std::vector<std::string>> personalTexts);
  // "S1, S2, ...", or empty when nothing is near.
  platform::Result<std::string> For(std::string_view word);

 private:
  lexicon::OpenedDictionaries opened_;
  std::vector<std::vector<std::string>> personal_;
  lexicon::Lexicon lexicon_;
  std::unordered_map<std::string, std::string> done_;
};

}  // namespace tools
