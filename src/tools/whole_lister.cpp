// Streaming the inputs through the word splitter, the table of distinct words and the rounds of
// dictionary lookups.
#include "tools/whole_lister.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "check/word_table.h"
#include "platform/input_stream.h"
#include "tools/list_output.h"

namespace tools {
namespace {

enum class WordStatus : std::uint8_t { Pending, Known, Unknown };

constexpr std::size_t WordSlack = 8;  // zero bytes after the data, for eight-byte loads
constexpr std::size_t InitialSlots = 1 << 12;

constexpr std::size_t ChunkBytes = 8;
constexpr std::size_t TextChunks = (check::WordTextCapacity + ChunkBytes - 1) / ChunkBytes;

// A word text as whole eight-byte chunks, zero after its end.
struct ChunkedText {
  std::uint64_t chunks[TextChunks];
  std::size_t size;
  std::size_t ChunkCount() const { return (size + ChunkBytes - 1) / ChunkBytes; }
  // The first eight bytes as one number in the string order.
  std::uint64_t Prefix() const {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(chunks[0]);
    return chunks[0];
  }
};

// The word text of an occurrence: a..z upper-cased, at most the first 80 bytes.
ChunkedText TextOf(const std::uint8_t* word, std::size_t length) {
  ChunkedText text;
  text.size = std::min(length, check::WordTextCapacity);
  std::size_t count = text.ChunkCount();
  if constexpr (std::endian::native == std::endian::little) {
    // Word bytes are letters or the apostrophe: bit 6 marks the letters, and clearing bit 5
    // of those upper-cases them. The caller's buffer holds eight bytes past the word.
    constexpr std::uint64_t CaseBits = 0x2020202020202020ull;
    for (std::size_t c = 0; c < count; ++c) {
      std::uint64_t chunk;
      std::memcpy(&chunk, word + c * ChunkBytes, ChunkBytes);
      chunk &= ~((chunk >> 1) & CaseBits);
      text.chunks[c] = chunk;
    }
    std::size_t tail = text.size % ChunkBytes;
    if (tail) text.chunks[count - 1] &= ~std::uint64_t{0} >> (64 - 8 * tail);
  } else {
    char bytes[TextChunks * ChunkBytes] = {};
    check::WordTextOf(word, length, bytes);
    std::memcpy(text.chunks, bytes, count * ChunkBytes);
  }
  return text;
}

std::uint64_t HashText(const ChunkedText& text) {
  std::uint64_t h = text.size * 0x9E3779B97F4A7C15ull;
  for (std::size_t c = 0; c < text.ChunkCount(); ++c) {
    h = (h ^ text.chunks[c]) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

// Every distinct word text met, with what the dictionaries said of it.
class DistinctWords {
 public:
  DistinctWords() : slots_(InitialSlots, 0) {}

  // The word's id; isNew when it was not met before.
  std::uint32_t Intern(const ChunkedText& text, bool& isNew) {
    std::uint64_t hash = HashText(text);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      std::uint32_t held = slots_[slot];
      if (held == 0) {
        isNew = true;
        return Insert(slot, text, static_cast<std::uint32_t>(hash));
      }
      std::uint32_t id = held - 1;
      if (hashes_[id] == static_cast<std::uint32_t>(hash) && Equal(id, text)) {
        isNew = false;
        return id;
      }
    }
  }
  std::string_view Text(std::uint32_t id) const {
    return {reinterpret_cast<const char*>(chunks_.data() + starts_[id]), sizes_[id]};
  }
  std::uint64_t Prefix(std::uint32_t id) const {
    std::uint64_t first = chunks_[starts_[id]];
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(first);
    return first;
  }
  WordStatus& Status(std::uint32_t id) { return status_[id]; }

 private:
  bool Equal(std::uint32_t id, const ChunkedText& text) const {
    if (sizes_[id] != text.size) return false;
    const std::uint64_t* held = chunks_.data() + starts_[id];
    for (std::size_t c = 0; c < text.ChunkCount(); ++c)
      if (held[c] != text.chunks[c]) return false;
    return true;
  }
  std::uint32_t Insert(std::size_t slot, const ChunkedText& text, std::uint32_t hash) {
    auto id = static_cast<std::uint32_t>(hashes_.size());
    slots_[slot] = id + 1;
    hashes_.push_back(hash);
    starts_.push_back(chunks_.size());
    sizes_.push_back(static_cast<std::uint8_t>(text.size));
    chunks_.insert(chunks_.end(), text.chunks, text.chunks + text.ChunkCount());
    status_.push_back(WordStatus::Pending);
    if (hashes_.size() * 2 > slots_.size()) Grow();
    return id;
  }
  void Grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < hashes_.size(); ++id) {
      ChunkedText text;
      text.size = sizes_[id];
      std::copy_n(chunks_.data() + starts_[id], text.ChunkCount(), text.chunks);
      std::size_t slot = HashText(text) & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = id + 1;
    }
    slots_.swap(slots);
  }

  std::vector<std::uint32_t> slots_;  // id + 1, or 0 for a free slot
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint64_t> chunks_;  // every text in whole chunks, one after another
  std::vector<std::size_t> starts_;
  std::vector<std::uint8_t> sizes_;
  std::vector<WordStatus> status_;
};

// An occurrence whose word is not known to be known, waiting for the round that decides.
struct HeldOccurrence {
  std::uint32_t word;
  std::uint32_t document;
  std::uint32_t textStart;
  std::uint16_t length;
  TextPlace place;
};

class WholeLister {
 public:
  WholeLister(const std::vector<std::string>& documents, const WholeListing& listing,
              DictionarySet& dictionaries, const Complaint& complain)
      : documents_(documents),
        listing_(listing),
        dictionaries_(dictionaries),
        complain_(complain),
        buffer_(new std::uint8_t[listing.blockSize + check::WordLengthLimit + WordSlack]) {}

  ListingResult Run() {
    for (std::uint32_t d = 0; d < documents_.size() && !stopped_; ++d) ListDocument(d);
    if (!stopped_) Decide();
    return result_;
  }

 private:
  void ListDocument(std::uint32_t document);
  void TakeWord(const std::uint8_t* word, std::size_t length, std::uint32_t document);
  void Decide();
  bool Positions() const { return listing_.form != OutputForm::Words; }
  void Write(std::string_view lines) const {
    if (listing_.write)
      listing_.write(lines);
    else
      platform::WriteOutput(lines);
  }
  std::size_t HeldBytes() const {
    return held_.size() * sizeof(HeldOccurrence) + heldText_.size() + newWords_.size() * 4;
  }

  const std::vector<std::string>& documents_;
  const WholeListing& listing_;
  DictionarySet& dictionaries_;
  const Complaint& complain_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  DistinctWords words_;
  std::vector<std::uint32_t> newWords_;  // met since the last round
  std::vector<HeldOccurrence> held_;
  std::string heldText_;
  PlaceCounter places_{false};
  const std::uint8_t* counted_ = nullptr;  // how far places_ has taken the buffer in
  ListingResult result_;
  bool stopped_ = false;  // a dictionary failed: nothing more can be decided
};

void WholeLister::TakeWord(const std::uint8_t* word, std::size_t length, std::uint32_t document) {
  bool isNew = false;
  std::uint32_t id = words_.Intern(TextOf(word, length), isNew);
  if (isNew) newWords_.push_back(id);
  if (words_.Status(id) == WordStatus::Known) return;
  HeldOccurrence occurrence{id,
                            document,
                            static_cast<std::uint32_t>(heldText_.size()),
                            static_cast<std::uint16_t>(length),
                            {}};
  if (Positions()) {
    places_.Advance(counted_, word);
    counted_ = word;
    occurrence.place = places_.Place();
  }
  heldText_.append(reinterpret_cast<const char*>(word), length);
  held_.push_back(occurrence);
}

void WholeLister::ListDocument(std::uint32_t document) {
  const std::string& name = documents_[document];
  platform::InputStream input;
  if (!platform::OpenInput(input, name)) {
    complain_(name, platform::SystemReason(input.error));
    result_.trouble = true;
    return;
  }
  places_ = PlaceCounter(listing_.countCharacters);
  std::uint8_t* buffer = buffer_.get();
  std::size_t carried = 0;   // the start of a word cut by the block's end
  bool skippingRun = false;  // letters of a run past its recorded length go on
  for (bool atEnd = false; !atEnd;) {
    long got = platform::ReadInput(input, buffer + carried, listing_.blockSize);
    if (got < 0) {
      complain_(name, platform::SystemReason(input.error));
      result_.trouble = true;
      got = 0;
    }
    atEnd = got == 0;
    std::size_t n = carried + static_cast<std::size_t>(got);
    std::memset(buffer + n, 0, WordSlack);
    counted_ = buffer;
    std::size_t p = 0;
    if (skippingRun) {
      while (p < n && check::WordLetterTable[buffer[p]]) ++p;
      skippingRun = p == n && !atEnd;
    }
    carried = n;
    for (;;) {
      while (p < n && !check::WordLetterTable[buffer[p]]) ++p;
      if (p == n) break;
      std::size_t start = p;
      while (p < n && check::WordLetterTable[buffer[p]]) ++p;
      if (p == n && !atEnd) {
        if (p - start < check::WordLengthLimit) {
          carried = start;
          break;
        }
        skippingRun = true;
      }
      TakeWord(buffer + start, check::RecordedWordLength(p - start), document);
    }
    if (Positions()) places_.Advance(counted_, buffer + carried);
    std::memmove(buffer, buffer + carried, n - carried);
    carried = n - carried;
    if (HeldBytes() > listing_.pendingBudget) Decide();
    if (stopped_) break;
  }
  platform::CloseInput(input);
}

// One round: the new words looked up in ascending order, then every held occurrence of an
// unknown word written in the order it was met.
void WholeLister::Decide() {
  // By the first eight bytes, and only on a tie by the whole texts.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(newWords_.size());
  for (std::uint32_t id : newWords_) order.emplace_back(words_.Prefix(id), id);
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return check::TextLess(words_.Text(a.second), words_.Text(b.second));
  });
  std::vector<std::string_view> keys;
  keys.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    newWords_[i] = order[i].second;
    keys.push_back(words_.Text(newWords_[i]));
  }
  std::vector<bool> known;
  std::string failedName;
  int error = 0;
  if (!dictionaries_.LookUp(keys, known, failedName, error)) {
    complain_(failedName, platform::SystemReason(error));
    result_.trouble = true;
    stopped_ = true;
    return;
  }
  for (std::size_t i = 0; i < newWords_.size(); ++i)
    words_.Status(newWords_[i]) = known[i] ? WordStatus::Known : WordStatus::Unknown;
  std::string out;
  for (const HeldOccurrence& occurrence : held_) {
    if (words_.Status(occurrence.word) != WordStatus::Unknown) continue;
    result_.anyUnknown = true;
    std::string_view word =
        std::string_view(heldText_).substr(occurrence.textStart, occurrence.length);
    AppendOccurrence(out, listing_.form, ShownName(documents_[occurrence.document]),
                     occurrence.place, word, listing_.suggest ? listing_.suggest(word) : "");
    if (out.size() >= platform::OutputBufferSize) {
      Write(out);
      out.clear();
    }
  }
  Write(out);
  newWords_.clear();
  held_.clear();
  heldText_.clear();
}

}  // namespace

ListingResult ListWholeInputs(const std::vector<std::string>& documents,
                              const WholeListing& listing, DictionarySet& dictionaries,
                              const Complaint& complain) {
  WholeLister lister(documents, listing, dictionaries, complain);
  return lister.Run();
}

}  // namespace tools
