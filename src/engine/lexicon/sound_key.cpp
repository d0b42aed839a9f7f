// The sound-alike key table, and the key index: made by one read of the dictionary, searched
// by a binary search of it where it is mapped.
#include "engine/lexicon/sound_key.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "platform/pc/dos_files.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/mapped_file.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/user_folders.h"

namespace lexicon {
namespace {

constexpr std::size_t IndexBuildBlockBytes = 1 << 16;
constexpr char KeySeparator = ' ';
constexpr char IndexLineEnd = '\n';

bool IsVowelLetter(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

struct Spelling {
  std::string_view letters, sound;
};
// Longest first within each letter, so the first that matches is the longest.
constexpr Spelling Spellings[] = {
    {"TCH", "X"}, {"TIO", "X"}, {"TIA", "X"}, {"CIA", "X"}, {"CIO", "X"}, {"SIO", "X"},
    {"SIA", "X"}, {"DGE", "J"}, {"DGI", "J"}, {"CH", "X"},  {"SH", "X"},  {"PH", "F"},
    {"TH", "0"},  {"CK", "K"},  {"CE", "S"},  {"CI", "S"},  {"CY", "S"},  {"GE", "J"},
    {"GI", "J"},  {"GY", "J"},  {"Q", "K"},   {"X", "KS"},  {"V", "F"},   {"D", "T"},
    {"Z", "S"},   {"C", "K"},   {"G", "K"},
};
constexpr Spelling Openings[] = {{"KN", "N"}, {"GN", "N"}, {"PN", "N"}, {"WR", "R"},
                                 {"PS", "S"}, {"WH", "W"}, {"X", "S"}};

// The spellings that start with a letter, longest first, so that a key is made without trying
// them all at each letter.
const std::vector<const Spelling*>& SpellingsFrom(char letter) {
  static const std::array<std::vector<const Spelling*>, 256> byLetter = [] {
    std::array<std::vector<const Spelling*>, 256> table;
    for (const Spelling& s : Spellings)
      table[static_cast<unsigned char>(s.letters.front())].push_back(&s);
    return table;
  }();
  return byLetter[static_cast<unsigned char>(letter)];
}

// The sound of the spelling at text[i], and how many letters it takes.
std::size_t SoundAt(std::string_view text, std::size_t i, std::string& key) {
  char at = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
  if (i == 0) {
    for (const Spelling& s : Openings)
      if (text.starts_with(s.letters)) return key.append(s.sound), s.letters.size();
    if (IsVowelLetter(at)) return key.push_back('A'), 1;
  }
  if (IsVowelLetter(at) || at == '\'') return 1;
  if (at == 'G' && next == 'H' && (i + 2 >= text.size() || !IsVowelLetter(text[i + 2]))) return 2;
  if (at == 'M' && next == 'B' && i + 2 == text.size()) return key.push_back('M'), 2;
  if (at == 'W' || at == 'Y') {
    if (IsVowelLetter(next)) key.push_back(at);
    return 1;
  }
  if (at == 'H') {
    if (IsVowelLetter(next) && (i == 0 || !IsVowelLetter(text[i - 1]))) key.push_back('H');
    return 1;
  }
  std::string_view rest = text.substr(i);
  for (const Spelling* s : SpellingsFrom(at))
    if (rest.starts_with(s->letters)) return key.append(s->sound), s->letters.size();
  key.push_back(at);
  return 1;
}

}  // namespace

std::string WithoutAccents(std::string_view text) {
  bool ascii = std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(text);
  utf8proc_uint8_t* folded = nullptr;
  utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
      static_cast<utf8proc_ssize_t>(text.size()), &folded,
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_CASEFOLD));
  if (length < 0) return std::string(text);  // not UTF-8: bytes of a code page
  std::string out(reinterpret_cast<char*>(folded), static_cast<std::size_t>(length));
  std::free(folded);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string SoundKey(std::string_view word) {
  std::string plain = WithoutAccents(word);
  std::string_view text = plain;
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    if (i > 0 && text[i] == text[i - 1] && text[i] != 'C') {  // a doubled letter counts once
      ++i;
      continue;
    }
    std::size_t before = key.size();
    i += SoundAt(text, i, key);
    if (key.size() > before && before > 0 && key[before] == key[before - 1] &&
        key.size() == before + 1)
      key.pop_back();  // two spellings of one sound in a row (CK after C, say)
  }
  return key;
}

std::vector<std::string> NearKeys(const std::string& key) {
  std::vector<std::string> keys{key};
  for (std::size_t i = 0; i < key.size(); ++i) keys.push_back(key.substr(0, i) + key.substr(i + 1));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// The whole index, mapped when it was kept (its pages read as searches touch them) or as made
// when it could not be.
struct SoundIndex {
  platform::MappedFile kept;
  std::string made;
  std::string_view bytes;
};

void SoundIndexDeleter::operator()(SoundIndex* index) const {
  delete index;
}

namespace {

constexpr std::string_view IndexFolder = "/wordwarden/sound-keys/";
constexpr std::string_view IndexSuffix = ".keys";

// An index is named by the dictionary's name, then by the file itself (device, inode, length,
// time of change) and its text's end: a dictionary changed or replaced since gets an index of
// its own, and the one made before under the same name is removed then.
struct IndexPlace {
  std::string folder, namePart, name;
};

std::string Hex(std::size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016zx", value);
  return text;
}

std::optional<IndexPlace> PlaceOfIndex(std::string_view dictionaryName,
                                       std::uint64_t dictionaryEnd) {
  std::string data = platform::UserDataFolder();
  std::optional<platform::FileIdentity> file = platform::IdentityOfFile(dictionaryName);
  if (data.empty() || !file) return std::nullopt;
  std::size_t tag = SoundKeyVersion;
  for (std::uint64_t part :
       {file->device, file->inode, file->size, static_cast<std::uint64_t>(file->modifiedSeconds),
        static_cast<std::uint64_t>(file->modifiedNanoseconds), dictionaryEnd})
    tag = tag * 1'000'003 ^ std::hash<std::uint64_t>{}(part);
  IndexPlace place{data + std::string(IndexFolder),
                   Hex(std::hash<std::string_view>{}(dictionaryName)) + "-", ""};
  place.name = place.namePart + Hex(tag) + std::string(IndexSuffix);
  return place;
}

// Indexes made before for the same dictionary name, and those named as no index is any more.
void RemoveOutdatedIndexes(const IndexPlace& place) {
  for (const std::string& file : platform::FilesInFolder(place.folder)) {
    bool sameName = file.starts_with(place.namePart) && file != place.name;
    bool unnamed = file.ends_with(IndexSuffix) && file.find('-') == std::string::npos;
    if (sameName || unnamed) platform::RemoveFile(place.folder + file);
  }
}

// The index's lines as they are made: their bytes one after another, each line's place in them.
// Sorting the places instead of a string a line holds the index in about a third of the memory.
struct KeyedLines {
  struct Span {
    std::uint32_t start, length;
  };
  std::string bytes;
  std::vector<Span> spans;

  std::string_view Line(Span span) const { return {bytes.data() + span.start, span.length}; }
};

// The largest index whose lines can be placed by 32-bit spans.
constexpr std::size_t IndexBytesLimit = UINT32_MAX;

// Every word of the dictionary with its keys, one read of the file in blocks; false when the
// file cannot be read or the index would be too large.
bool ReadKeyedWords(std::string_view dictionaryName, KeyedLines& lines) {
  platform::InputStream input;
  if (!platform::OpenInput(input, dictionaryName, true)) return false;
  std::string carry;
  bool ended = false, fits = true;
  auto takeLine = [&](std::string_view line) {
    if (!line.empty() && EndsLineEnd(line.front())) line.remove_prefix(1);  // after a CR cut off
    line = ComparedPart(line);
    if (line.empty() || HoldsLowerCase(line)) return;
    for (const std::string& key : NearKeys(SoundKey(line))) {
      std::size_t start = lines.bytes.size(), length = key.size() + 1 + line.size();
      if (start + length > IndexBytesLimit) {
        fits = false;
        return;
      }
      lines.bytes.append(key).append(1, KeySeparator).append(line);
      lines.spans.push_back(
          {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
    }
  };
  bool read = platform::ReadInputBlocks(input, IndexBuildBlockBytes, [&](std::string_view block) {
    std::size_t textEnd = block.find(TextEnd);
    ended = textEnd != std::string_view::npos;
    carry.append(block.substr(0, textEnd));
    std::size_t start = 0;
    for (std::size_t stop; (stop = carry.find(LineEnd, start)) != std::string::npos;) {
      takeLine(std::string_view(carry).substr(start, stop - start));
      start = stop + 1;
      if (start < carry.size() && EndsLineEnd(carry[start])) ++start;
    }
    carry.erase(0, start);
    return !ended && fits;
  });
  platform::CloseInput(input);
  if (!carry.empty()) takeLine(carry);
  return read && fits;
}

// The index's bytes, its lines sorted; empty when the dictionary cannot be read.
std::string SortedIndex(std::string_view dictionaryName) {
  KeyedLines lines;
  if (!ReadKeyedWords(dictionaryName, lines)) return {};
  std::sort(lines.spans.begin(), lines.spans.end(),
            [&](KeyedLines::Span a, KeyedLines::Span b) { return lines.Line(a) < lines.Line(b); });
  std::string sorted;
  sorted.reserve(lines.bytes.size() + lines.spans.size());
  for (KeyedLines::Span span : lines.spans) sorted.append(lines.Line(span)).append(1, IndexLineEnd);
  return sorted;
}

// Kept for the next process; one that cannot be kept (a data folder that cannot be written) is
// made again then.
bool KeepIndex(std::string_view bytes, const IndexPlace& place) {
  std::string failure;
  if (!platform::MakeFolders(place.folder, failure)) return false;
  platform::SafeSave save;
  if (!platform::BeginSafeSave(save, place.folder + place.name)) return false;
  platform::SafeSaveWrite(save, bytes);
  if (!platform::FinishSafeSave(save)) return false;
  RemoveOutdatedIndexes(place);
  return true;
}

bool OpenIndexFile(SoundIndex& index, const std::string& name) {
  if (!platform::MapFile(index.kept, name)) return false;
  index.bytes = index.kept.Bytes();
  return true;
}

// The key of the line that starts at start.
std::string_view KeyAt(std::string_view bytes, std::size_t start) {
  std::size_t stop = bytes.find(KeySeparator, start);
  return bytes.substr(start, (stop == std::string_view::npos ? bytes.size() : stop) - start);
}

// Where the line after the one that starts at start starts; the end when none.
std::size_t NextLine(std::string_view bytes, std::size_t start) {
  std::size_t stop = bytes.find(IndexLineEnd, start);
  return stop == std::string_view::npos ? bytes.size() : stop + 1;
}

}  // namespace

SoundIndexHandle OpenSoundIndex(std::string_view dictionaryName, std::uint64_t dictionaryEnd) {
  std::optional<IndexPlace> place = PlaceOfIndex(dictionaryName, dictionaryEnd);
  SoundIndexHandle index(new SoundIndex);
  if (place && OpenIndexFile(*index, place->folder + place->name)) return index;
  index->made = SortedIndex(dictionaryName);
  if (index->made.empty()) return nullptr;
  index->bytes = index->made;
  // Kept, it is searched where it is kept, as the next process will.
  if (place && KeepIndex(index->made, *place) && OpenIndexFile(*index, place->folder + place->name))
    std::string().swap(index->made);
  return index;
}

void WordsSounding(SoundIndex& index, std::string_view key,
                   const std::function<void(std::string_view word)>& take) {
  std::string_view bytes = index.bytes;
  std::size_t lo = 0, hi = bytes.size();  // line starts: the first line of the key is in [lo, hi]
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    std::size_t before = mid > 0 ? bytes.rfind(IndexLineEnd, mid - 1) : std::string_view::npos;
    std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    if (start < lo) start = lo;
    if (KeyAt(bytes, start) < key)
      lo = NextLine(bytes, start);
    else
      hi = start;
  }
  for (std::size_t taken = 0; lo < bytes.size() && taken < SoundMatchLimit; ++taken) {
    std::size_t next = NextLine(bytes, lo);
    std::string_view line = bytes.substr(lo, next - lo);
    if (!line.empty() && line.back() == IndexLineEnd) line.remove_suffix(1);
    std::size_t space = line.find(KeySeparator);
    if (space == std::string_view::npos || line.substr(0, space) != key) return;
    take(line.substr(space + 1));
    lo = next;
  }
}

}  // namespace lexicon
