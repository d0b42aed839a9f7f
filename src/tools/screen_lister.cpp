// Loading, sorting and scanning each document with the engine itself.
#include "tools/screen_lister.h"

#include <cerrno>
#include <cstdint>

#include "engine/dictionary_scan.h"
#include "engine/document.h"
#include "engine/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/pc/dos_files.h"
#include "platform/posix/input_stream.h"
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
  const std::uint8_t* text = engine::Document.DocumentBuffer;
  std::uint32_t end = position;
  while (end < engine::Document.DocumentLength && engine::IsWordLetter(text[end])) ++end;
  return {reinterpret_cast<const char*>(text + position), end - position};
}

std::string UnknownWordLines(OutputForm form, bool countCharacters, std::string_view name) {
  std::string out;
  PlaceCounter places(countCharacters, form == OutputForm::Gnu);
  const std::uint8_t* text = engine::Document.DocumentBuffer;
  std::uint32_t counted = 0;
  for (std::uint32_t k = 1; k <= engine::Check.UnknownCount; ++k) {
    std::uint32_t position = engine::Check.UnknownList[k - 1];
    places.Advance(text + counted, text + position);
    counted = position;
    AppendOccurrence(out, form, name, places.Place(), WordAt(position));
  }
  return out;
}

bool OpenFiles(const std::string& document, const std::string& dictionary,
               const Complaint& complain) {
  if (!engine::OpenTextFile(engine::Document.DocumentFile, document)) {
    complain(document, OpenFailure(document));
    return false;
  }
  bool opened = dictionary.empty() ? engine::OpenMasterDictionary(engine::Check.DictionaryFile)
                                   : engine::OpenTextFile(engine::Check.DictionaryFile, dictionary);
  if (!opened) {
    std::string name = dictionary.empty() ? std::string(engine::MasterDictionaryName) : dictionary;
    complain(name, OpenFailure(name));
    platform::Close(engine::Document.DocumentFile);
    return false;
  }
  std::string notADictionary = NotADictionaryFile(engine::Check.DictionaryFile.name);
  if (notADictionary.empty()) return true;
  complain(dictionary.empty() ? engine::Check.DictionaryFile.name : dictionary, notADictionary);
  platform::Close(engine::Check.DictionaryFile);
  platform::Close(engine::Document.DocumentFile);
  return false;
}

void ListDocument(const std::string& document, const std::string& dictionary, OutputForm form,
                  bool countCharacters, const Complaint& complain, ListingResult& result) {
  if (!OpenFiles(document, dictionary, complain)) {
    result.trouble = true;
    return;
  }
  engine::LoadResult loaded = engine::LoadDocument();
  if (loaded == engine::LoadResult::CannotReopen) {
    complain(document, platform::SystemReason(errno));
    result.trouble = true;
  } else if (loaded == engine::LoadResult::TooManyWords) {
    complain(document, "The document has too many words (more than " +
                           std::to_string(engine::WordTableCapacity) + ")");
    result.trouble = true;
  } else {
    bool overflow = engine::ScanDictionary() == engine::ScanResult::TooManyUnknown;
    platform::WriteOutput(UnknownWordLines(form, countCharacters, ShownName(document)));
    if (overflow)
      complain(document, "There were too many unknown words; the first " +
                             std::to_string(engine::UnknownCapacity) + " in word order are listed");
    if (engine::Check.UnknownCount > 0) result.anyUnknown = true;
  }
  platform::Close(engine::Check.DictionaryFile);
  platform::Close(engine::Document.DocumentFile);
}

}  // namespace

ListingResult ListLikeScreen(const std::vector<std::string>& documents,
                             const std::string& dictionary, OutputForm form, bool countCharacters,
                             const Complaint& complain) {
  static std::uint8_t buffer[engine::DocumentCapacity];
  engine::Document.DocumentBuffer = buffer;
  ListingResult result;
  for (const std::string& document : documents)
    ListDocument(document, dictionary, form, countCharacters, complain, result);
  engine::Document.DocumentBuffer = nullptr;
  return result;
}

}  // namespace tools
