// The near misses the lister prints after each unknown word (--suggest), worked out once for
// each distinct word, from the same dictionaries and personal lists the listing uses.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/dictionary_places.h"

namespace tools {

class ListSuggestions {
 public:
  // personalTexts: each personal list's sorted texts. False with opened().failedName set.
  bool Open(const std::vector<std::string>& dictionaries,
            std::vector<std::vector<std::string>> personalTexts);
  const OpenedDictionaries& Opened() const { return opened_; }
  // "S1, S2, ...", or empty when nothing is near.
  std::string For(std::string_view word);

 private:
  OpenedDictionaries opened_;
  std::vector<std::vector<std::string>> personal_;
  Lexicon lexicon_;
  std::unordered_map<std::string, std::string> done_;
};

}  // namespace tools
