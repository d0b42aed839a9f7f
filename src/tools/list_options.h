// The command line of wordwarden-list: what to read, which dictionaries, which mode and output
// form. Each option is one row of the getopt_long table and one case of ApplyListOption, so a
// new mode is one row and one case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace tools {

enum class ListMode {
  Whole,       // every word of every input, of any size
  LikeScreen,  // the interactive check's limits and notices, document by document
};

enum class OutputForm {
  Words,      // WORD
  Positions,  // LINE:COLUMN: WORD, columns in bytes
  Gnu,        // FILE:LINE:COLUMN: WORD, columns in characters
};

struct ListOptions {
  ListMode mode = ListMode::Whole;
  OutputForm form = OutputForm::Words;
  std::vector<std::string> dictionaries;  // -d, in the order given; none: the master dictionary
  std::vector<std::string> personalLists;
  std::vector<std::string> documents;  // none: standard input
  bool suggest = false;                // near misses after each unknown word
  std::size_t threads = 0;             // -j: threads listing an input's parts; 0: one a core
  // --mode: the markup left out of the check; nullopt is auto: by each file's name, and text
  // for standard input.
  std::optional<markup::Mode> markup;
};

enum class ParseOutcome { Run, Help, Version, ListDictionaries, Error };

struct ParsedCommandLine {
  ParseOutcome outcome = ParseOutcome::Run;
  ListOptions options;
  std::string error;  // for Error: the message, without the program's name
};

ParsedCommandLine ParseListOptions(int argc, char* const* argv);

std::string_view ListUsage();

}  // namespace tools
