// The dictionary file's format, the one place that says what a line is: a line ends at CR, one
// LF after the CR belongs to the line end, the first Ctrl-Z ends the file, and the first 80
// bytes of a line are compared. Every reader (the scan, the lookup, the maker's check, the test
// that tells a dictionary from a word list) cuts lines with these; the maker writes them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/word_rule.h"
#include "platform/pc/dos_files.h"
#include "platform/posix/input_stream.h"

namespace lexicon {

constexpr char LineEnd = '\r';
constexpr char LineFeed = '\n';  // one right after a CR belongs to the line end
constexpr char TextEnd = static_cast<char>(platform::CtrlZ);
constexpr std::size_t ComparedLineBytes = engine::WordTextCapacity;
constexpr std::string_view WrittenLineEnd = "\r\n";
static_assert(ComparedLineBytes == platform::TextLineCapacity, "the PC reader keeps as many");

// Enough to hold a dictionary's first line and its line end many times over.
constexpr std::size_t DictionaryHeadBytes = 4096;

// The bytes before the first Ctrl-Z: the dictionary's text.
inline std::string_view TextPart(std::string_view bytes) {
  return bytes.substr(0, bytes.find(TextEnd));
}

// Where the line starting at bytes' front ends (its CR), or npos when it goes on past them.
inline std::size_t LineStop(std::string_view bytes) {
  if (bytes.empty()) return std::string_view::npos;
  const void* cr = std::memchr(bytes.data(), LineEnd, bytes.size());
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data())
            : std::string_view::npos;
}

// The bytes of a line that are compared.
inline std::string_view ComparedPart(std::string_view line) {
  return line.substr(0, std::min(line.size(), ComparedLineBytes));
}

// Whether the byte after a line's CR is the LF that belongs to its line end.
constexpr bool EndsLineEnd(char next) {
  return next == LineFeed;
}

// Lines hold upper case only: a line with a..z matches no word.
inline bool HoldsLowerCase(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A word's compared text cut after its first apostrophe that has a character on both sides:
// a line that ends in the apostrophe (French "L'", "QU'") and a known rest make it known.
struct Elision {
  std::string_view head;  // up to and including the apostrophe
  std::string_view rest;
};
inline std::optional<Elision> ElisionOf(std::string_view text) {
  std::size_t apostrophe = text.find('\'');
  if (apostrophe == 0 || apostrophe == std::string_view::npos || apostrophe + 1 >= text.size())
    return std::nullopt;
  return Elision{text.substr(0, apostrophe + 1), text.substr(apostrophe + 1)};
}

// Marks known[i] for each unknown keys[i] (ascending, distinct) that an elision makes known:
// its parts are looked up in one more round, by lookUp(parts, partKnown) on ascending distinct
// parts, and only when some unknown key holds an apostrophe. Returns lookUp's failure.
template <typename Key, typename LookUpParts>
auto MarkElided(const std::vector<Key>& keys, std::vector<bool>& known, LookUpParts&& lookUp)
    -> decltype(lookUp(std::declval<std::vector<std::string_view>&>(),
                       std::declval<std::vector<bool>&>())) {
  std::vector<std::size_t> elided;
  std::vector<std::string_view> parts;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (known[i]) continue;
    std::optional<Elision> parted = ElisionOf(keys[i]);
    if (!parted) continue;
    elided.push_back(i);
    parts.push_back(parted->head);
    parts.push_back(parted->rest);
  }
  if (elided.empty()) return {};
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  std::vector<bool> partKnown;
  auto failure = lookUp(parts, partKnown);
  if (failure) return failure;
  auto isKnown = [&](std::string_view part) {
    auto at = std::lower_bound(parts.begin(), parts.end(), part);
    return partKnown[static_cast<std::size_t>(at - parts.begin())];
  };
  for (std::size_t i : elided) {
    std::optional<Elision> parted = ElisionOf(keys[i]);
    known[i] = isKnown(parted->head) && isKnown(parted->rest);
  }
  return failure;
}

// Calls take(compared part) for each line of a text held whole (no Ctrl-Z in it); its last
// line needs no CR.
template <typename Take>
void ForEachLine(std::string_view text, Take&& take) {
  while (!text.empty()) {
    std::size_t stop = LineStop(text);
    take(ComparedPart(text.substr(0, stop)));
    if (stop == std::string_view::npos) return;
    text.remove_prefix(stop + 1);
    if (!text.empty() && EndsLineEnd(text.front())) text.remove_prefix(1);
  }
}

// A line of bytes that come in pieces: its compared part and its length.
struct SplitLine {
  std::string_view compared;
  std::size_t length = 0;
  // An LF not after a CR, which the scan reads on past: such a line is handed on at that LF,
  // its length counting the bytes up to it, as what follows cannot make it a word.
  bool strayLineFeed = false;
};

// Cuts bytes that come in pieces of any size into lines, each handed on once.
class LineSplitter {
 public:
  // Takes the next piece; calls take(const SplitLine&) for each line, which returns false to
  // stop. False once take stopped or the text ended.
  template <typename Take>
  bool Feed(std::string_view piece, Take&& take) {
    for (std::size_t at = 0; at < piece.size() && !ended_;) {
      if (afterCr_ && EndsLineEnd(piece[at])) ++at;
      afterCr_ = false;
      std::string_view rest = piece.substr(at);
      std::size_t stop = LineStop(rest);
      std::string_view line = rest.substr(0, stop);
      std::size_t end = line.find(TextEnd);
      std::size_t stray = handedOn_ ? end : line.substr(0, end).find(LineFeed);
      if (stray != std::string_view::npos && stray != end) {
        Open(line.substr(0, stray + 1));
        strayLineFeed_ = handedOn_ = true;
        if (!EndLine(take)) return false;
      } else if (!handedOn_) {
        Open(line.substr(0, end));
      }
      if (end != std::string_view::npos) {
        ended_ = true;
        break;
      }
      if (stop == std::string_view::npos) break;
      at += stop + 1;
      afterCr_ = true;
      if (handedOn_)
        handedOn_ = false;
      else if (!EndLine(take))
        return false;
    }
    return !ended_;
  }
  // After the last piece: the line left open, when it holds a byte.
  template <typename Take>
  void Finish(Take&& take) {
    if (length_ > 0) EndLine(take);
  }

 private:
  void Open(std::string_view bytes) {
    kept_.append(bytes.substr(0, ComparedLineBytes - std::min(kept_.size(), ComparedLineBytes)));
    length_ += bytes.size();
  }
  template <typename Take>
  bool EndLine(Take&& take) {
    bool goOn = take(SplitLine{kept_, length_, strayLineFeed_});
    kept_.clear();
    length_ = 0;
    strayLineFeed_ = false;
    return goOn;
  }

  std::string kept_;
  std::size_t length_ = 0;
  bool strayLineFeed_ = false, afterCr_ = false, ended_ = false;
  bool handedOn_ = false;  // the line was handed on at a stray LF: on to its CR
};

// Why a file starting with these bytes cannot be a dictionary, or nothing when it may be one.
// Its first line must end in CR, not LF alone, and hold no lower case: such a line matches no
// word, and a file of them is a word list.
std::optional<std::string> NotADictionaryReason(std::string_view head);
// The same for an opened regular file, read at its start without moving its reader.
std::optional<std::string> NotADictionaryReason(platform::InputStream& file);
// The same for a named regular file; nothing too when it cannot be read, for its reader to say.
std::optional<std::string> NotADictionaryFile(std::string_view name);

}  // namespace lexicon
