// The sound-alike key table, and the key index: made by one read of the dictionary, searched
// by a binary search of positioned reads.
#include "engine/lexicon/sound_key.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/lexicon/dictionary_format.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/user_folders.h"

namespace lexicon {
namespace {

constexpr std::size_t IndexReadBytes = 4096;
constexpr std::size_t IndexProbeBytes = 256;  // a line of the index is shorter
constexpr int SoundProbeCacheDepth = 12;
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

// Where a line starts and its key.
struct LineAt {
  std::uint64_t start = 0;
  std::string key;
};

struct SoundIndex {
  platform::InputStream file;
  std::uint64_t size = 0;
  std::unordered_map<std::uint64_t, LineAt> probed;  // by offset probed
  LineAt scratch;
};

void SoundIndexDeleter::operator()(SoundIndex* index) const {
  platform::CloseInput(index->file);
  delete index;
}

namespace {

std::string IndexName(std::string_view dictionaryName, std::uint64_t dictionaryEnd) {
  std::string folder = platform::UserDataFolder();
  if (folder.empty()) return {};
  std::size_t tag = std::hash<std::string_view>{}(dictionaryName) ^
                    (std::hash<std::uint64_t>{}(dictionaryEnd)*31 + SoundKeyVersion);
  char name[32];
  std::snprintf(name, sizeof name, "%016zx.keys", tag);
  return folder + "/wordwarden/sound-keys/" + name;
}

// Every word of the dictionary with its key, one read of the file in blocks.
bool ReadKeyedWords(std::string_view dictionaryName, std::vector<std::string>& lines) {
  platform::InputStream input;
  if (!platform::OpenInput(input, dictionaryName, true)) return false;
  std::string carry;
  bool ended = false;
  auto takeLine = [&](std::string_view line) {
    if (!line.empty() && EndsLineEnd(line.front())) line.remove_prefix(1);  // after a CR cut off
    line = ComparedPart(line);
    if (line.empty() || HoldsLowerCase(line)) return;
    for (const std::string& key : NearKeys(SoundKey(line)))
      lines.push_back(key + KeySeparator + std::string(line));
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
    return !ended;
  });
  platform::CloseInput(input);
  if (!carry.empty()) takeLine(carry);
  return read;
}

bool MakeIndex(std::string_view dictionaryName, const std::string& indexName) {
  std::vector<std::string> lines;
  if (!ReadKeyedWords(dictionaryName, lines)) return false;
  std::sort(lines.begin(), lines.end());
  std::string failure;
  if (!platform::MakeFolders(indexName.substr(0, indexName.rfind('/')), failure)) return false;
  platform::SafeSave save;
  if (!platform::BeginSafeSave(save, indexName)) return false;
  for (const std::string& line : lines) {
    platform::SafeSaveWrite(save, line);
    platform::SafeSaveWriteByte(save, static_cast<std::uint8_t>(IndexLineEnd));
  }
  return platform::FinishSafeSave(save);
}

bool OpenIndexFile(SoundIndex& index, const std::string& name) {
  if (platform::NotRegularFileReason(name) != 0) return false;
  if (!platform::OpenInput(index.file, name, true)) return false;
  // Its length, by reads of one byte: past the end there is none.
  auto holds = [&](std::uint64_t offset) {
    std::uint8_t byte;
    return platform::ReadInputAt(index.file, offset, &byte, 1) == 1;
  };
  std::uint64_t past = 1;
  while (holds(past - 1)) past *= 2;
  std::uint64_t lo = past / 2;  // bytes [0, lo) are there, byte past - 1 is not
  while (lo < past) {
    std::uint64_t mid = lo + (past - lo) / 2;
    if (holds(mid))
      lo = mid + 1;
    else
      past = mid;
  }
  index.size = lo;
  return true;
}

// The bytes from offset, at most size; empty at the end or on a failure.
std::string ReadAt(SoundIndex& index, std::uint64_t offset, std::size_t size = IndexReadBytes) {
  std::string bytes(size, '\0');
  long got = platform::ReadInputAt(index.file, offset,
                                   reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

// Where the first line starting at or after offset starts, and its key; the end when none.
LineAt FirstLineFrom(SoundIndex& index, std::uint64_t offset) {
  if (offset >= index.size) return {index.size, {}};
  std::uint64_t from = offset > 0 ? offset - 1 : 0;
  std::string bytes = ReadAt(index, from, IndexProbeBytes);
  std::size_t start = 0;
  if (offset > 0) {
    start = bytes.find(IndexLineEnd);
    if (start == std::string::npos) return {index.size, {}};
    ++start;
  }
  if (from + start >= index.size) return {index.size, {}};
  std::size_t stop = bytes.find(KeySeparator, start);
  if (stop == std::string::npos)
    bytes = ReadAt(index, from + start, IndexReadBytes), start = 0, stop = bytes.find(KeySeparator);
  return {from + start, bytes.substr(start, stop - start)};
}

// The probes of the first levels of the search, the same for every key.
const LineAt& ProbeAt(SoundIndex& index, std::uint64_t offset, int depth) {
  if (depth < SoundProbeCacheDepth) {
    auto at = index.probed.find(offset);
    if (at == index.probed.end())
      at = index.probed.emplace(offset, FirstLineFrom(index, offset)).first;
    return at->second;
  }
  index.scratch = FirstLineFrom(index, offset);
  return index.scratch;
}

}  // namespace

SoundIndexHandle OpenSoundIndex(std::string_view dictionaryName, std::uint64_t dictionaryEnd) {
  std::string name = IndexName(dictionaryName, dictionaryEnd);
  if (name.empty()) return nullptr;
  SoundIndexHandle index(new SoundIndex);
  if (OpenIndexFile(*index, name)) return index;
  if (!MakeIndex(dictionaryName, name) || !OpenIndexFile(*index, name)) return nullptr;
  return index;
}

void WordsSounding(SoundIndex& index, std::string_view key,
                   const std::function<void(std::string_view word)>& take) {
  std::uint64_t lo = 0, hi = index.size;  // the first line of the key starts in [lo, hi]
  for (int depth = 0; hi - lo > IndexReadBytes / 2; ++depth) {
    std::uint64_t mid = lo + (hi - lo) / 2;
    const LineAt& line = ProbeAt(index, mid, depth);
    if (line.start < index.size && line.key < key)
      lo = line.start + 1;
    else
      hi = mid;
  }
  std::size_t taken = 0;
  std::uint64_t at = FirstLineFrom(index, lo).start;
  std::string pending;
  while (at < index.size && taken < SoundMatchLimit) {
    std::string bytes = ReadAt(index, at);
    if (bytes.empty()) break;
    at += bytes.size();
    pending += bytes;
    std::size_t start = 0;
    for (std::size_t stop; (stop = pending.find(IndexLineEnd, start)) != std::string::npos;
         start = stop + 1) {
      std::string_view line = std::string_view(pending).substr(start, stop - start);
      std::size_t space = line.find(KeySeparator);
      std::string_view lineKey = line.substr(0, space);
      if (lineKey < key) continue;
      if (lineKey > key || taken >= SoundMatchLimit) return;
      take(line.substr(space + 1));
      ++taken;
    }
    pending.erase(0, start);
  }
}

}  // namespace lexicon
