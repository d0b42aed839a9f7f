// The whole-input lister run in memory on named documents, in the GNU form, with the block
// size, round budget, threads, part size and splitter a test chooses: what the property tests and
// the fuzzer compare.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/lexicon/dictionary_set.h"
#include "tools/whole_lister.h"

namespace testing_support {

struct WholeListingRun {
  std::string out;
  tools::ListingResult result;
};

// Nothing when the dictionary cannot be opened or the listing complained. Every word is
// checked unless a markup mode is given.
inline std::optional<WholeListingRun> ListWholeInMemory(
    const std::vector<std::string>& documents, const std::string& dictionary, std::size_t blockSize,
    std::size_t pendingBudget, const engine::WordRule& rule = engine::ByteWordRule,
    std::optional<markup::Mode> mode = markup::Mode::None, std::size_t threads = 1,
    std::size_t partSize = tools::PartSize, std::size_t partHeld = tools::PartHeldCapacity,
    bool vectorSplitter = true) {
  lexicon::DictionarySet dictionaries;
  if (dictionaries.Open({dictionary})) return std::nullopt;
  WholeListingRun run;
  bool complained = false;
  tools::WholeListing listing;
  listing.rule = &rule;
  listing.form = tools::OutputForm::Gnu;
  listing.blockSize = blockSize;
  listing.pendingBudget = pendingBudget;
  listing.threads = threads;
  listing.partSize = partSize;
  listing.partHeldCapacity = partHeld;
  listing.markup = mode;
  listing.vectorSplitter = vectorSplitter;
  listing.write = [&](std::string_view lines) { run.out += lines; };
  run.result = tools::ListWholeInputs(documents, listing, dictionaries,
                                      [&](const platform::Failure&) { complained = true; });
  if (complained) return std::nullopt;
  return run;
}

}  // namespace testing_support
