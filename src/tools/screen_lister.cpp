// Loading, sorting and scanning each document with the engine itself.
#include "tools/screen_lister.h"

#include <cerrno>
#include <cstdint>

#include "engine/dictionary_scan.h"
#include "engine/document.h"
#include "engine/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/dos_files.h"
#include "platform/input_stream.h"
#include "tools/dictionary_head.h"
#include "tools/list_output.h"

namespace tools {
namespace {

// Why the engine's reader, which takes regular files only, could not open the name.
// Why the engine's reader, which takes regular files only (it reads a document twice), could
// not open the name.
std::string OpenFailure(const std::string& name) {
  if (name == platform::StandardInputName) return platform::SystemReason(ESPIPE);
  int error = platform::NotRegularFileReason(name);
  return platform::SystemReason(error != 0 ? error : EIO);
}

// The word as it stands in the document: the whole run of word letters from its start.
std::string_view WordAt(std::uint32_t position) {
  const std::uint8_t* text = check::Document.DocumentBuffer;
  std::uint32_t end = position;
  while (end < check::Document.DocumentLength && check::IsWordLetter(text[end])) ++end;
  return {reinterpret_cast<const char*>(text + position), end - position};
}

std::string UnknownWordLines(OutputForm form, bool countCharacters, std::string_view name) {
  std::string out;
  PlaceCounter places(countCharacters, form == OutputForm::Gnu);
  const std::uint8_t* text = check::Document.DocumentBuffer;
  std::uint32_t counted = 0;
  for (std::uint32_t k = 1; k <= check::Check.UnknownCount; ++k) {
    std::uint32_t position = check::Check.UnknownList[k - 1];
    places.Advance(text + counted, text + position);
    counted = position;
    AppendOccurrence(out, form, name, places.Place(), WordAt(position));
  }
  return out;
}

bool OpenFiles(const std::string& document, const std::string& dictionary,
               const Complaint& complain) {
  if (!check::OpenTextFile(check::Document.DocumentFile, document)) {
    complain(document, OpenFailure(document));
    return false;
  }
  bool opened = dictionary.empty() ? check::OpenMasterDictionary(check::Check.DictionaryFile)
                                   : check::OpenTextFile(check::Check.DictionaryFile, dictionary);
  if (!opened) {
    std::string name = dictionary.empty() ? std::string(check::MasterDictionaryName) : dictionary;
    complain(name, OpenFailure(name));
    platform::Close(check::Document.DocumentFile);
    return false;
  }
  std::string notADictionary = NotADictionaryFile(check::Check.DictionaryFile.name);
  if (notADictionary.empty()) return true;
  complain(dictionary.empty() ? check::Check.DictionaryFile.name : dictionary, notADictionary);
  platform::Close(check::Check.DictionaryFile);
  platform::Close(check::Document.DocumentFile);
  return false;
}

void ListDocument(const std::string& document, const std::string& dictionary, OutputForm form,
                  bool countCharacters, const Complaint& complain, ListingResult& result) {
  if (!OpenFiles(document, dictionary, complain)) {
    result.trouble = true;
    return;
  }
  check::LoadResult loaded = check::LoadDocument();
  if (loaded == check::LoadResult::CannotReopen) {
    complain(document, platform::SystemReason(errno));
    result.trouble = true;
  } else if (loaded == check::LoadResult::TooManyWords) {
    complain(document, "The document has too many words (more than " +
                           std::to_string(check::WordTableCapacity) + ")");
    result.trouble = true;
  } else {
    bool overflow = check::ScanDictionary() == check::ScanResult::TooManyUnknown;
    platform::WriteOutput(UnknownWordLines(form, countCharacters, ShownName(document)));
    if (overflow)
      complain(document, "There were too many unknown words; the first " +
                             std::to_string(check::UnknownCapacity) + " in word order are listed");
    if (check::Check.UnknownCount > 0) result.anyUnknown = true;
  }
  platform::Close(check::Check.DictionaryFile);
  platform::Close(check::Document.DocumentFile);
}

}  // namespace

ListingResult ListLikeScreen(const std::vector<std::string>& documents,
                             const std::string& dictionary, OutputForm form, bool countCharacters,
                             const Complaint& complain) {
  static std::uint8_t buffer[check::DocumentCapacity];
  check::Document.DocumentBuffer = buffer;
  ListingResult result;
  for (const std::string& document : documents)
    ListDocument(document, dictionary, form, countCharacters, complain, result);
  check::Document.DocumentBuffer = nullptr;
  return result;
}

}  // namespace tools
