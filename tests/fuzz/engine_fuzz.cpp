// Fuzzes loading, word splitting, the sort and the dictionary scan: any document and any
// dictionary, each optionally stretched past the reader's block or the document buffer, must
// load and scan without a fault and give exactly what the plain byte-and-line engine gives;
// and the lister's whole-input mode, in small blocks and short rounds, exactly the plain
// whole-document reference.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/document.h"
#include "engine/lexicon/dictionary_format.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/word_table.h"
#include "platform/pc/dos_files.h"
#include "reference_engine.h"
#include "support/whole_listing.h"
#include "tools/whole_lister.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t StretchDictionary = 1, StretchDocument = 2;
constexpr std::size_t DictionaryStretch = 150000;  // more than two of the reader's blocks
constexpr int CutShift = 2;  // the flags above these two move where the buffer's end cuts
constexpr std::size_t ListerBlock = 61;    // bytes: words and line ends cut by blocks
constexpr std::size_t ListerRound = 4096;  // bytes of held occurrences: several rounds
// Threads listing parts this small, past the first few: lines cut, and longer than a part.
constexpr std::size_t ListerThreads = 3, ListerPart = 37;

const fs::path& Scratch() {
  static const fs::path dir = [] {
    fs::path made = fs::temp_directory_path() / ("ww-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made);
    std::atexit([] { fs::remove_all(Scratch()); });
    return made;
  }();
  return dir;
}

std::string Stretched(std::string bytes, std::size_t size) {
  if (bytes.empty()) return bytes;
  while (bytes.size() < size) bytes += bytes;
  return bytes;
}

// The document again where the buffer ends, after blanks: the cut falls among its words
// without thousands of words to sort.
std::string PastTheBuffer(const std::string& document, std::size_t before) {
  std::size_t blanks = engine::DocumentCapacity - std::min(engine::DocumentCapacity, before);
  return document + std::string(blanks - std::min(blanks, document.size()), ' ') + document;
}

std::string Put(const char* name, const std::string& bytes) {
  fs::path path = Scratch() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "engine differs from the plain engine: %s\n", what);
  std::abort();
}

void CompareLoads(const engine::Check& check, const reference::Load& expected) {
  Require(check.DocumentLength == expected.buffer.size(), "document length");
  Require(engine::LoadedText(check) == expected.buffer, "document bytes");
  Require(check.WordTable.size() == expected.table.size(), "word count");
  for (std::size_t k = 0; k < expected.table.size(); ++k)
    Require(check.WordTable[k].start == expected.table[k].start &&
                check.WordTable[k].length == expected.table[k].length,
            "word table order");
}

void CompareScans(const engine::Check& check, lexicon::ScanResult result,
                  const reference::Scan& expected) {
  Require((result == lexicon::ScanResult::TooManyUnknown) == expected.tooManyUnknown, "overflow");
  Require(check.DictionaryLine.Str() == expected.lastLine, "last dictionary line");
  Require(check.UnknownList.size() == expected.unknown.size(), "unknown count");
  for (std::size_t k = 0; k < expected.unknown.size(); ++k)
    Require(check.UnknownList[k] == expected.unknown[k], "unknown list");
}

// A file whose first line no dictionary has is refused as a word list; any other is listed
// against as the scan reads it.
void CompareWholeListing(const std::string& documentPath, const std::string& document,
                         const std::string& dictionaryPath, const std::string& dictionary) {
  std::optional<testing_support::WholeListingRun> run =
      testing_support::ListWholeInMemory({documentPath}, dictionaryPath, ListerBlock, ListerRound);
  if (lexicon::NotADictionaryReason(dictionary.substr(0, lexicon::DictionaryHeadBytes))) {
    Require(!run.has_value(), "listing took a word list for its dictionary");
    return;
  }
  Require(run.has_value(), "listing opened its dictionary and did not complain");
  const std::string& out = run->out;
  const tools::ListingResult& result = run->result;
  Require(!result.trouble, "listing trouble");
  std::string expected = reference::GnuLines(documentPath, document,
                                             reference::WholeUnknown(document, dictionaryPath));
  Require(out == expected, "whole listing");
  std::optional<testing_support::WholeListingRun> inParts = testing_support::ListWholeInMemory(
      {documentPath}, dictionaryPath, ListerBlock, ListerRound, engine::ByteWordRule,
      markup::Mode::None, ListerThreads, ListerPart);
  Require(inParts.has_value() && inParts->out == expected, "whole listing in parts");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::uint8_t flags = data[0];
  std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t split = payload.size() * data[1] / 255;
  std::string document = payload.substr(0, split), dictionary = payload.substr(split);
  if (flags & StretchDocument) document = PastTheBuffer(document, flags >> CutShift);
  if (flags & StretchDictionary) dictionary = Stretched(dictionary, DictionaryStretch);
  std::string documentPath = Put("document.txt", document);
  std::string dictionaryPath = Put("DICT.DAT", dictionary);

  engine::Check check;
  Require(engine::OpenTextFile(check.DocumentFile, documentPath), "open document");
  Require(engine::OpenTextFile(check.DictionaryFile, dictionaryPath), "open dictionary");
  engine::LoadResult loaded = engine::LoadDocument(check);

  static platform::TextFile plainDocument, plainDictionary;  // buffers kept between runs
  Require(platform::OpenRead(plainDocument, documentPath), "open document again");
  Require(platform::OpenRead(plainDictionary, dictionaryPath), "open dictionary again");
  reference::Load expected = reference::LoadFile(plainDocument);
  Require((loaded == engine::LoadResult::TooManyWords) == expected.tooManyWords, "too many words");
  if (loaded == engine::LoadResult::Loaded) {
    CompareLoads(check, expected);
    CompareScans(check, lexicon::ScanDictionary(check),
                 reference::ScanFile(plainDictionary, expected));
  }
  engine::ReleaseDocument(check);
  CompareWholeListing(documentPath, document, dictionaryPath, dictionary);
  platform::Close(plainDocument);
  platform::Close(plainDictionary);
  return 0;
}
