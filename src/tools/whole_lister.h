// The lister's default mode: every word of every input, of any size, in one stream each. The
// distinct words are gathered with the occurrences not yet known to be known, and looked up
// in one forward round over the dictionaries whenever that store is full and at the end, so
// memory follows the number of distinct words, not the size of the inputs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/dictionary_set.h"
#include "engine/word_rule.h"
#include "markup/markup.h"
#include "platform/pc/failure.h"
#include "tools/list_options.h"

namespace tools {

constexpr std::size_t InputBlockSize = 256 * 1024;
constexpr std::size_t PendingBudget = 4 << 20;  // bytes of occurrences held for a round
// Bytes of the table of distinct words, with a round's lookups of its new ones: when more words
// would take more, the words met are decided and forgotten (those met again are looked up
// again), so that memory stays within a bound however many distinct words an input has.
constexpr std::size_t TableBudget = 16 << 20;
// With more than one thread, an input is listed in parts of this size at most, each up to its
// last line end; the first SerialLeadParts parts (an input of a MB) on the calling thread alone.
// Parts held at once, being listed or merged and read, take PartsInFlightBytes at most with their
// stores full: fewer are listed at once when they would take more.
constexpr std::size_t PartSize = 128 * 1024;
constexpr std::size_t SerialLeadParts = 8;
constexpr std::size_t PartsInFlightBytes = 32 << 20;
constexpr std::size_t PartHeldCapacity = 2 * 1024;      // occurrences a part holds before merging
constexpr std::size_t PartWrittenCapacity = 32 * 1024;  // bytes of lines a part writes, likewise
// In text, a block ends after its last blank, so that no address is cut; at most this many
// bytes of a block's end are carried into the next.
constexpr std::size_t CarriedTextLimit = 4096;

struct ListingResult {
  bool anyUnknown = false;
  bool trouble = false;
  std::size_t rounds = 0;  // lookups of new words, each a walk through every dictionary
};

// Called with what failed: a file, or a dictionary that cannot be read.
using Complaint = std::function<void(const platform::Failure& failure)>;

struct WholeListing {
  const engine::WordRule* rule = &engine::ByteWordRule;  // what a word of the inputs is
  OutputForm form = OutputForm::Words;
  bool countCharacters = false;  // columns in UTF-8 characters
  std::size_t pendingBudget = PendingBudget;
  std::size_t tableBudget = TableBudget;
  std::size_t blockSize = InputBlockSize;
  std::size_t threads = 1;  // 1: one stream per input, read and listed on the calling thread
  std::size_t partSize = PartSize;
  std::size_t partHeldCapacity = PartHeldCapacity;
  std::size_t partWrittenCapacity = PartWrittenCapacity;
  // Plain text split by whole vectors where the processor can (AVX-512); false: by the portable
  // splitter alone, as on any other processor.
  bool vectorSplitter = true;
  // The markup left out of the check; nullopt: by each document's name, standard input being
  // text. Text streams; the other markup modes read a document whole, as their filters do.
  std::optional<markup::Mode> markup;
  // The near misses to print after an unknown word; none: no suggestions. A failure stops the
  // listing as a dictionary's does.
  std::function<platform::Result<std::string>(std::string_view word)> suggest;
  // Where the lines go; none: standard output.
  std::function<void(std::string_view)> write;
};

// The mode a document is checked in.
markup::Mode DocumentMode(const WholeListing& listing, std::string_view document);

// Writes a line for each unknown occurrence, in input order.
ListingResult ListWholeInputs(const std::vector<std::string>& documents,
                              const WholeListing& listing, lexicon::DictionarySet& dictionaries,
                              const Complaint& complain);

}  // namespace tools
