// Loading, sorting and scanning each document with the engine itself.
#include "tools/screen_lister.h"

#include <cerrno>
#include <cstdint>
#include <optional>

#include "engine/document.h"
#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/pc/dos_files.h"
#include "platform/posix/input_stream.h"
#include "tools/list_output.h"

namespace tools {
namespace {

// Why the engine's reader, which takes regular files only (it reads a document twice), could
// not open the name.
platform::Failure OpenFailure(const std::string& name) {
  // Standard input is told by its name before the file system is asked, so that the message can
  // name the option.
  if (name == platform::StandardInputName)
    return {name, ESPIPE, "--like-screen checks named files only, not standard input"};
  int error = platform::NotRegularFileReason(name);
  // Zero from the call gives no reason for the failed open. EIO stands in, since a failure with
  // neither an error nor a message would tell the user nothing.
  return {name, error != 0 ? error : EIO, {}};
}

// The word as it stands in the document: the whole word the rule finds from its start.
std::string_view WordAt(const engine::Check& check, std::uint32_t position) {
  std::string_view text = engine::LoadedText(check);
  // WordEnd gives an index into the text, not a length, so the start is taken off: a word from 10
  // to 14 is 4 bytes.
  return text.substr(position, engine::WordEnd(check.Rule, text, position) - position);
}

// One counter goes through the document once, taking only the bytes between one unknown word and
// the next: for positions 5 and 20 it advances over [0, 5), then [5, 20). The positions must
// therefore ascend.
std::string UnknownWordLines(const engine::Check& check, OutputForm form, bool countCharacters,
                             std::string_view name) {
  std::string out;
  PlaceCounter places(countCharacters, form == OutputForm::Gnu);
  const std::uint8_t* text = check.DocumentBuffer.data();
  std::uint32_t counted = 0;
  for (std::uint32_t position : check.UnknownList) {
    places.Advance(text + counted, text + position);
    counted = position;
    AppendOccurrence(out, form, name, places.Place(), WordAt(check, position));
  }
  return out;
}

// Complains once, of the first thing that fails, and returns false; the check may be loaded only
// after true.
bool OpenFiles(engine::Check& check, const std::string& document, const std::string& dictionary,
               const Complaint& complain) {
  if (!engine::OpenTextFile(check.DocumentFile, document)) {
    complain(OpenFailure(document));
    return false;
  }
  // For an empty name this result goes unused: the test below ignores its failure, and *place is
  // read only for a named dictionary, already found.
  platform::Result<std::string> place = lexicon::FindDictionary(dictionary);
  if (!dictionary.empty() && !place) {
    complain(place.Error());
    return false;
  }
  bool opened = dictionary.empty() ? lexicon::OpenMasterDictionary(check.DictionaryFile)
                                   : engine::OpenTextFile(check.DictionaryFile, *place);
  if (!opened) {
    std::string name = dictionary.empty() ? std::string(lexicon::MasterDictionaryName) : dictionary;
    complain(OpenFailure(name));
    return false;
  }
  // A file that opens may still be no dictionary; a value here is the message saying why.
  std::optional<std::string> notADictionary =
      lexicon::NotADictionaryFile(check.DictionaryFile.name);
  if (!notADictionary) return true;
  complain({dictionary.empty() ? check.DictionaryFile.name : dictionary, 0, *notADictionary});
  return false;
}

// Each document in a check of its own, under the screen's limits.
void ListDocument(const engine::WordRule& rule, const std::string& document,
                  const std::string& dictionary, OutputForm form, bool countCharacters,
                  const Complaint& complain, ListingResult& result) {
  engine::Check check(rule);
  if (!OpenFiles(check, document, dictionary, complain)) {
    result.trouble = true;
    return;
  }
  engine::LoadResult loaded = engine::LoadDocument(check);
  if (loaded == engine::LoadResult::CannotReopen) {
    // errno must still be as the load left it, so put no call between the two.
    complain({document, errno, {}});
    result.trouble = true;
  } else if (loaded == engine::LoadResult::TooManyWords) {
    complain(
        {document, 0,
         "The document has too many words (more than " + std::to_string(check.Limits.words) + ")"});
    result.trouble = true;
  } else {
    // Too many unknown words is no trouble: those kept are written first, then the notice. Too
    // many words in the document, above, lists nothing.
    bool overflow = lexicon::ScanDictionary(check) == lexicon::ScanResult::TooManyUnknown;
    platform::WriteOutput(UnknownWordLines(check, form, countCharacters, ShownName(document)));
    if (overflow)
      complain({document, 0,
                "There were too many unknown words; the first " +
                    std::to_string(check.Limits.unknown) + " in word order are listed"});
    // Set but never cleared, so one document with an unknown word marks the whole listing.
    if (!check.UnknownList.empty()) result.anyUnknown = true;
  }
}

}  // namespace

// One result gathers the flags of all the documents. Trouble with one does not stop the next, and
// the dictionary is opened anew for each.
ListingResult ListLikeScreen(const engine::WordRule& rule,
                             const std::vector<std::string>& documents,
                             const std::string& dictionary, OutputForm form, bool countCharacters,
                             const Complaint& complain) {
  ListingResult result;
  for (const std::string& document : documents)
    ListDocument(rule, document, dictionary, form, countCharacters, complain, result);
  return result;
}

}  // namespace tools
