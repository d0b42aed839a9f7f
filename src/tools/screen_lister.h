// The lister's --like-screen mode: each document checked as the interactive screen checks it,
// with its limits (the first 64000 bytes, 8000 words, 100 unknown occurrences) and notices.
#pragma once

#include <string>

#include "engine/word_rule.h"
#include "tools/list_options.h"
#include "tools/whole_lister.h"

namespace tools {

// dictionary: a file name, or empty for the master dictionary.
ListingResult ListLikeScreen(const engine::WordRule& rule,
                             const std::vector<std::string>& documents,
                             const std::string& dictionary, OutputForm form, bool countCharacters,
                             const Complaint& complain);

}  // namespace tools
