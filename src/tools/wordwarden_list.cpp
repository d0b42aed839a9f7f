// wordwarden-list: the check engine for scripts, CI and editors. Lists each unknown word
// occurrence of its inputs in input order; exit 0 all known, 1 unknown words listed, 2 trouble.
#include <algorithm>
#include <cstdio>
#include <new>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <string_view>
#include <thread>

#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/dictionary_set.h"
#include "engine/lexicon/personal_list.h"
#include "platform/pc/failure.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/standard_streams.h"
#include "tools/list_options.h"
#include "tools/list_suggestions.h"
#include "tools/messages.h"
#include "tools/pipe_mode.h"
#include "tools/screen_lister.h"
#include "tools/tool_word_rule.h"
#include "tools/whole_lister.h"
#include "version.h"

namespace {

constexpr int ExitAllKnown = 0, ExitUnknown = 1, ExitTrouble = 2;
constexpr std::string_view Program = "wordwarden-list";

// Also handed to the listers as their Complaint, so failures met during a listing read like those
// met while setting up.
void Complain(const platform::Failure& failure) {
  tools::Complain(Program, failure);
}

// personalTexts, when given, gets each list's sorted texts too.
bool LoadPersonalLists(const tools::ListOptions& options, lexicon::DictionarySet& dictionaries,
                       std::vector<std::vector<std::string>>* personalTexts) {
  // The first list that cannot be loaded is complained of and ends the loading. Lists added before
  // it stay in dictionaries, so a caller must give up on false, as RunWhole does.
  for (const std::string& name : options.personalLists) {
    platform::Result<lexicon::PersonalList> list =
        lexicon::LoadPersonalList(name, tools::ToolWordRule());
    if (!list) {
      Complain(list.Error());
      return false;
    }
    // Copied before the next statement moves the list away; after that move its texts could no
    // longer be relied on.
    if (personalTexts) personalTexts->push_back(list->sortedTexts);
    dictionaries.AddPersonalList(std::move(*list));
  }
  return true;
}

// Sets up in order: personal lists, dictionaries, then suggestions if asked for. A failure at any
// of them is complained of and returned as {false, true}, nothing unknown but trouble, before a
// document is opened.
tools::ListingResult RunWhole(const tools::ListOptions& options, bool countCharacters) {
  lexicon::DictionarySet dictionaries;
  std::vector<std::vector<std::string>> personalTexts;
  if (!LoadPersonalLists(options, dictionaries, &personalTexts)) return {false, true};
  if (platform::Outcome failure = dictionaries.Open(options.dictionaries)) {
    Complain(*failure);
    return {false, true};
  }
  tools::WholeListing listing;
  listing.rule = &tools::ToolWordRule();
  listing.form = options.form;
  listing.countCharacters = countCharacters;
  // A thread count of 0 means as many as the processor runs at once. hardware_concurrency may
  // itself answer 0 when it cannot tell, hence the lower bound of 1.
  listing.threads =
      options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  listing.markup = options.markup;
  // Declared outside the branch because listing.suggest keeps a reference to it: it must live
  // until ListWholeInputs returns.
  tools::ListSuggestions suggestions;
  if (options.suggest) {
    if (platform::Outcome failure =
            suggestions.Open(options.dictionaries, std::move(personalTexts))) {
      Complain(*failure);
      return {false, true};
    }
    // Set only when suggestions are wanted; an empty function is how the lister knows to print
    // none.
    listing.suggest = [&suggestions](std::string_view word) { return suggestions.For(word); };
  }
  return tools::ListWholeInputs(options.documents, listing, dictionaries, Complain);
}

// Refuses the options this mode cannot honour before any document is read, rather than ignoring
// them and giving a listing that looks complete.
tools::ListingResult RunLikeScreen(const tools::ListOptions& options, bool countCharacters) {
  if (options.suggest) {
    platform::PrintToStandardError(std::string(Program) +
                                   ": --like-screen lists words without suggestions\n");
    return {false, true};
  }
  if (options.dictionaries.size() > 1 || !options.personalLists.empty()) {
    platform::PrintToStandardError(
        std::string(Program) +
        ": --like-screen checks against one dictionary, without personal lists\n");
    return {false, true};
  }
  // With no dictionary named, an empty name is passed on; more than one was refused above, so the
  // first is the one meant.
  std::string dictionary = options.dictionaries.empty() ? std::string() : options.dictionaries[0];
  return tools::ListLikeScreen(tools::ScreenWordRule(), options.documents, dictionary, options.form,
                               countCharacters, Complain);
}

// One a line, NAME PATH, the master dictionary first: what -d NAME would open.
void WriteDictionaryList() {
  for (const lexicon::FoundDictionary& found : lexicon::ListDictionaries())
    platform::WriteOutput(found.name + " " + found.path + "\n");
}

// Apart from a command-line error, which returns at once, each outcome leaves the switch and meets
// the flush and the choice of exit status at the end.
int Run(int argc, char** argv) {
  tools::ParsedCommandLine parsed = tools::ParseListOptions(argc, argv);
  switch (parsed.outcome) {
    case tools::ParseOutcome::Error:
      platform::PrintToStandardError(std::string(Program) + ": " + parsed.error + "\nTry '" +
                                     std::string(Program) + " --help' for more information.\n");
      return ExitTrouble;
    case tools::ParseOutcome::Help:
      platform::WriteOutput(tools::ListUsage());
      break;
    case tools::ParseOutcome::Version:
      platform::WriteOutput(std::string(Program) + " (Wordwarden) " + wordwarden::Version + "\n");
      break;
    case tools::ParseOutcome::ListDictionaries:
      WriteDictionaryList();
      break;
    case tools::ParseOutcome::Run:
      break;
  }
  // Help, version and the list of dictionaries leave this at its defaults, no trouble and nothing
  // unknown, so they exit with ExitAllKnown once their text is out.
  tools::ListingResult result;
  if (parsed.outcome == tools::ParseOutcome::Run) {
    tools::ListOptions& options = parsed.options;
    // Without a document the check reads standard input, put in by name so that the listers need
    // no case for an empty list.
    if (options.documents.empty()) options.documents.emplace_back(platform::StandardInputName);
    // Columns are counted in characters for the Gnu form in a UTF-8 locale alone; otherwise the
    // flag stays false.
    bool countCharacters = options.form == tools::OutputForm::Gnu && platform::LocaleIsUtf8();
    result = options.mode == tools::ListMode::LikeScreen ? RunLikeScreen(options, countCharacters)
                                                         : RunWhole(options, countCharacters);
  }
  // Comes before the result is judged: lines that never reached the output make the listing
  // incomplete, whatever it found.
  int error = 0;
  if (!platform::FlushOutput(error)) {
    Complain({"standard output", error, {}});
    return ExitTrouble;
  }
  // Trouble outranks unknown words: a run that listed some words but could not read one of its
  // files exits 2, not 1.
  if (result.trouble) return ExitTrouble;
  return result.anyUnknown ? ExitUnknown : ExitAllKnown;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    tools::ToolWordRule();  // the locale read once, before any word is found
    // The pipe mode holds a line at a time: memory a long line took goes back to the system.
    if (tools::WantsPipeMode(argc, argv)) return tools::RunPipeMode(argc, argv);
#ifdef __GLIBC__
    // The tables grow by doubling: memory given back is taken again at once, so keep it rather
    // than return it to the system and fault fresh pages in.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    // Free memory at the top of the heap is kept until it exceeds 1 GiB. This is set after the
    // pipe mode has branched off, because that mode wants the opposite.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Lines already listed may have gone out by now, so the status must be ExitTrouble for a
    // caller not to take them for the whole result.
    platform::PrintToStandardError(std::string(Program) + ": out of memory\n");
    return ExitTrouble;
  }
}
