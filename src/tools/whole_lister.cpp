// Streaming the inputs through the word splitter, the table of distinct words and the rounds of
// dictionary lookups.
#include "tools/whole_lister.h"

#include <algorithm>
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

// A word text's hash: eight bytes at a time, the word zero-padded.
std::uint64_t HashText(const char* text, std::size_t n) {
  std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < n; i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

// Every distinct word text met, with what the dictionaries said of it.
class DistinctWords {
 public:
  DistinctWords() : slots_(InitialSlots, 0) {}

  // The word's id; isNew when it was not met before.
  std::uint32_t Intern(const char* text, std::size_t n, bool& isNew) {
    std::uint64_t hash = HashText(text, n);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      std::uint32_t held = slots_[slot];
      if (held == 0) {
        isNew = true;
        return Insert(slot, text, n, static_cast<std::uint32_t>(hash));
      }
      std::uint32_t id = held - 1;
      if (hashes_[id] == static_cast<std::uint32_t>(hash) &&
          Text(id) == std::string_view(text, n)) {
        isNew = false;
        return id;
      }
    }
  }
  std::string_view Text(std::uint32_t id) const {
    return {texts_.data() + starts_[id], static_cast<std::size_t>(starts_[id + 1] - starts_[id])};
  }
  WordStatus& Status(std::uint32_t id) { return status_[id]; }

 private:
  std::uint32_t Insert(std::size_t slot, const char* text, std::size_t n, std::uint32_t hash) {
    auto id = static_cast<std::uint32_t>(hashes_.size());
    slots_[slot] = id + 1;
    hashes_.push_back(hash);
    texts_.append(text, n);
    starts_.push_back(texts_.size());
    status_.push_back(WordStatus::Pending);
    if (hashes_.size() * 2 > slots_.size()) Grow();
    return id;
  }
  void Grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    std::size_t mask = slots.size() - 1;
    for (std::uint32_t id = 0; id < hashes_.size(); ++id) {
      char padded[check::WordTextCapacity + WordSlack] = {};
      std::string_view text = Text(id);
      text.copy(padded, text.size());
      std::size_t slot = HashText(padded, text.size()) & mask;
      while (slots[slot] != 0) slot = (slot + 1) & mask;
      slots[slot] = id + 1;
    }
    slots_.swap(slots);
  }

  std::vector<std::uint32_t> slots_;  // id + 1, or 0 for a free slot
  std::vector<std::uint32_t> hashes_;
  std::string texts_;  // every text, one after another
  std::vector<std::size_t> starts_{0};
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
        buffer_(new std::uint8_t[InputBlockSize + check::WordLengthLimit + WordSlack]) {}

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
  char text[check::WordTextCapacity + WordSlack] = {};
  std::size_t n = check::WordTextOf(word, length, text);
  bool isNew = false;
  std::uint32_t id = words_.Intern(text, n, isNew);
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
    long got = platform::ReadInput(input, buffer + carried, InputBlockSize);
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
  std::sort(newWords_.begin(), newWords_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return check::TextLess(words_.Text(a), words_.Text(b));
  });
  std::vector<std::string_view> keys;
  keys.reserve(newWords_.size());
  for (std::uint32_t id : newWords_) keys.push_back(words_.Text(id));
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
    AppendOccurrence(out, listing_.form, ShownName(documents_[occurrence.document]),
                     occurrence.place,
                     std::string_view(heldText_).substr(occurrence.textStart, occurrence.length));
    if (out.size() >= platform::OutputBufferSize) {
      platform::WriteOutput(out);
      out.clear();
    }
  }
  platform::WriteOutput(out);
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
