// The distinct word texts of a text, each held once in a hash table with what a dictionary said of
// it: the lister's rounds and the whole-document scan gather their words with it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/word_rule.h"
#include "platform/posix/large_table.h"

namespace lexicon {

enum class WordStatus : std::uint8_t { Pending, Known, Unknown };

constexpr std::uint32_t NoWord = ~std::uint32_t{0};
constexpr std::size_t InitialSlots = 1 << 12;
constexpr std::size_t BatchCapacity = 32;  // words hashed ahead of their lookups

constexpr std::size_t ChunkBytes = 8;
constexpr std::size_t TextChunks = (engine::WordTextCapacity + ChunkBytes - 1) / ChunkBytes;

// A word text as whole eight-byte chunks, zero after its end.
struct ChunkedText {
  std::uint64_t chunks[TextChunks];
  std::size_t size;
  std::size_t ChunkCount() const { return (size + ChunkBytes - 1) / ChunkBytes; }
};

// Whether a rule's words may be upper-cased eight letters at a time.
inline bool ChunkedCase(const engine::WordRule& rule) {
  return std::endian::native == std::endian::little && rule.asciiLetters;
}

// The compared text of an occurrence, as the rule forms it; eight letters at a time when
// ChunkedCase holds for it (a caller decides that once, for every word). The caller's buffer
// is readable for eight bytes past the word.
template <bool Chunked>
ChunkedText TextOf(const engine::WordRule& rule, const std::uint8_t* word, std::size_t length) {
  ChunkedText text;
  if constexpr (!Chunked) {
    char bytes[TextChunks * ChunkBytes] = {};
    text.size = engine::ComparedTextOf(
        rule, std::string_view(reinterpret_cast<const char*>(word), length), bytes);
    std::memcpy(text.chunks, bytes, sizeof bytes);
    return text;
  }
  text.size = std::min(length, engine::WordTextCapacity);
  std::size_t count = text.ChunkCount();
  for (std::size_t c = 0; c < count; ++c) {
    std::uint64_t chunk;
    std::memcpy(&chunk, word + c * ChunkBytes, ChunkBytes);
    text.chunks[c] = engine::UpperCaseLetters(chunk);
  }
  std::size_t tail = text.size % ChunkBytes;
  if (tail) text.chunks[count - 1] &= ~std::uint64_t{0} >> (64 - 8 * tail);
  if (count < 2) text.chunks[1] = 0;
  return text;
}

// Whether a word's bytes are all ASCII: a word the splitter left to the rule's slow path (for
// a character beside it) may still be chunked.
inline bool IsAsciiWord(const std::uint8_t* word, std::size_t length) {
  std::uint8_t any = 0;
  for (std::size_t k = 0; k < length; ++k) any |= word[k];
  return any < 0x80;
}

// TextOf for one word: eight letters at a time when chunked holds for it (ChunkedCase of its
// rule, or a word of ASCII letters and apostrophes only, which every rule upper-cases alike).
inline ChunkedText TextOfWord(const engine::WordRule& rule, const std::uint8_t* word,
                              std::size_t length, bool chunked) {
  if (std::endian::native == std::endian::little && chunked)
    return TextOf<true>(rule, word, length);
  return TextOf<false>(rule, word, length);
}

constexpr std::size_t HeadBytes = 2 * ChunkBytes;  // what a slot holds of a text

// The hash of a text: its first two chunks (the second zero for a short text) multiplied apart
// and added, so that a text of HeadBytes or fewer hashes with two multiplications side by side.
// A table takes a slot from the hash's high bits, which every bit of the text reaches.
constexpr std::uint64_t HeadFirstFactor = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t HeadSecondFactor = 0xBF58476D1CE4E5B9ull;
constexpr std::uint64_t HashHead(std::uint64_t first, std::uint64_t second, std::size_t size) {
  return (first + size) * HeadFirstFactor + second * HeadSecondFactor;
}

constexpr std::uint64_t MixChunk(std::uint64_t h, std::uint64_t chunk) {
  return (h ^ chunk) * 0xD6E8FEB86659FD93ull;
}

inline std::uint64_t HashText(const ChunkedText& text) {
  std::uint64_t h = HashHead(text.chunks[0], text.chunks[1], text.size);
  for (std::size_t c = 2; c < text.ChunkCount(); ++c) h = MixChunk(h, text.chunks[c]);
  return h;
}

// The first two chunks of the text of a word of ASCII letters and apostrophes (or of a rule
// with ChunkedCase) of at most HeadBytes bytes, upper-cased: all of its text. The word's buffer
// is readable for HeadBytes bytes from its start.
struct TextHead {
  std::uint64_t first, second;
};

// The bytes of the two chunks a text of each length up to HeadBytes keeps.
struct HeadKeep {
  std::uint64_t first, second;
};
inline constexpr std::array<HeadKeep, HeadBytes + 1> HeadKeeps = [] {
  std::array<HeadKeep, HeadBytes + 1> keeps{};
  for (std::size_t length = 0; length <= HeadBytes; ++length)
    for (std::size_t k = 0; k < length; ++k)
      (k < ChunkBytes ? keeps[length].first : keeps[length].second) |= std::uint64_t{0xFF}
                                                                       << (8 * (k % ChunkBytes));
  return keeps;
}();

inline TextHead ChunkedHead(const std::uint8_t* word, std::size_t length) {
  std::uint64_t first, second;
  std::memcpy(&first, word, ChunkBytes);
  std::memcpy(&second, word + ChunkBytes, ChunkBytes);
  const HeadKeep& keep = HeadKeeps[length];
  return {engine::UpperCaseLetters(first & keep.first),
          engine::UpperCaseLetters(second & keep.second)};
}

// A word hashed ahead of its lookup, as TextOfWord forms its text: the head kept when it is all
// of the text, else the text formed again from the word's bytes, which costs less than holding
// it for the few long words.
struct HashedWord {
  const std::uint8_t* word;
  std::uint64_t hash;
  TextHead head;
  std::uint32_t length;
  // Flags held in words: a store of a byte may alias any memory, so that the splitter would
  // read its state again after each word.
  std::uint32_t chunked;
  std::uint32_t headIsText;  // chunked and of HeadBytes or fewer, asked once
  bool HeadIsText() const { return headIsText != 0; }
};

// Fills in the fields one by one: a whole struct copied from the stack would be read back in
// wider loads than it was written with, which stalls.
inline void HashWord(const engine::WordRule& rule, const std::uint8_t* word, std::size_t length,
                     bool chunked, HashedWord& hashed) {
  hashed.word = word;
  hashed.length = static_cast<std::uint32_t>(length);
  hashed.chunked = chunked;
  hashed.headIsText = chunked && length <= HeadBytes;
  if (!hashed.headIsText) {
    hashed.head = {0, 0};  // not its text, but a batch copies it
    hashed.hash = HashText(TextOfWord(rule, word, length, chunked));
    return;
  }
  TextHead head = ChunkedHead(word, length);
  hashed.head.first = head.first;
  hashed.head.second = head.second;
  hashed.hash = HashHead(head.first, head.second, length);
}

inline ChunkedText TextOfHashed(const engine::WordRule& rule, const HashedWord& hashed) {
  if (!hashed.HeadIsText())
    return TextOfWord(rule, hashed.word, hashed.length, hashed.chunked != 0);
  ChunkedText text;
  text.chunks[0] = hashed.head.first;
  text.chunks[1] = hashed.head.second;
  text.size = hashed.length;
  return text;
}

// The words hashed ahead of their lookups when a window's words are hashed at once: they take
// fewer instructions, and the table's memory needs asking for further ahead: at twice
// BatchCapacity, a batch's last slots were still on their way when it was looked up.
constexpr std::size_t WindowBatchCapacity = 4 * BatchCapacity;
// The words a batch holds at most: WindowBatchCapacity, and the words of a window split at once
// past it (half a window), with room for whole vectors past those.
constexpr std::size_t BatchRoom = WindowBatchCapacity + engine::LetterWindow / 2 + 16;

// Words hashed ahead of their lookups, as HashedWord holds one, field by field: whole vectors of
// each field are written and read at once.
struct WordBatch {
  TextHead heads[BatchRoom];
  std::uint64_t hashes[BatchRoom];
  const std::uint8_t* words[BatchRoom];
  std::uint32_t lengths[BatchRoom];
  std::uint32_t forms[BatchRoom];  // Chunked and HeadIsText bits

  static constexpr std::uint32_t Chunked = 1, HeadIsText = 2;
  void Put(std::size_t k, const HashedWord& word) {
    heads[k] = word.head;
    hashes[k] = word.hash;
    words[k] = word.word;
    lengths[k] = word.length;
    forms[k] = (word.chunked != 0 ? Chunked : 0) | (word.HeadIsText() ? HeadIsText : 0);
  }
  bool HeadIsTextAt(std::size_t k) const { return (forms[k] & HeadIsText) != 0; }
  HashedWord At(std::size_t k) const {
    return {words[k],   hashes[k],          heads[k],
            lengths[k], forms[k] & Chunked, (forms[k] & HeadIsText) != 0 ? 1u : 0u};
  }
};

// Every distinct word text met, with what the dictionaries said of it. A slot holds a text's
// first two chunks and size, so that most lookups touch one cache line only (with the first
// chunk alone, a long word's lookup also reads the chunk store, which costs more on large
// inputs than the slots' pages save on small ones).
class DistinctWords {
 public:
  // Sizes the table for a first block of that many bytes, before the first Intern. A word and
  // the byte after it take 2 bytes at the least, English ones nearer 10: room for a distinct
  // word in every 4 bytes rarely grows within the block, and growing touches fresh pages.
  void SizeFor(std::size_t bytes) {
    if (!starts_.empty()) return;
    slots_ = Slots(std::bit_ceil(std::max(InitialSlots, bytes / 4)));
    SetShift();
  }

  // Asks for the slot a text of that hash is looked for first, ahead of Intern.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(slots_.data() + SlotFor(hash)); }
  // Prefetch for a caller that holds it while no word goes in: the table's place, kept apart.
  class SlotHint;
  SlotHint Hint() const;

  // The word's id; isNew when it was not met before. hash is HashText(text).
  std::uint32_t Intern(const ChunkedText& text, std::uint64_t hash, bool& isNew) {
    for (std::size_t slot = SlotFor(hash);; slot = (slot + 1) & mask_) {
      Slot& held = slots_[slot];
      if (held.idPlusOne == 0) {
        isNew = true;
        return Insert(slot, text);
      }
      if (held.first == text.chunks[0] && held.second == text.chunks[1] && held.size == text.size &&
          RestEqual(held, text)) {
        isNew = false;
        return held.idPlusOne - 1;
      }
    }
  }
  // The word's id, or NoWord when the text was not met; reads only, so parts may ask at once.
  std::uint32_t Find(const ChunkedText& text, std::uint64_t hash) const {
    for (std::size_t slot = SlotFor(hash);; slot = (slot + 1) & mask_) {
      const Slot& held = slots_[slot];
      if (held.idPlusOne == 0) return NoWord;
      if (held.first == text.chunks[0] && held.second == text.chunks[1] && held.size == text.size &&
          RestEqual(held, text))
        return held.idPlusOne - 1;
    }
  }
  // Find for a text of HeadBytes or fewer, given by its head: all a slot holds of it.
  std::uint32_t FindHead(const TextHead& head, std::size_t size, std::uint64_t hash) const {
    const Slot* held = HeadSlot(head, size, hash);
    return held ? held->idPlusOne - 1 : NoWord;
  }
  // Whether the word of that head was met and is known, by its slot alone.
  bool HeadIsKnown(const TextHead& head, std::size_t size, std::uint64_t hash) const {
    const Slot* held = HeadSlot(head, size, hash);
    return held && held->status == WordStatus::Known;
  }
  // Find for a hashed word.
  std::uint32_t Find(const engine::WordRule& rule, const HashedWord& word) const {
    if (word.HeadIsText()) return FindHead(word.head, word.length, word.hash);
    return Find(TextOfHashed(rule, word), word.hash);
  }
  // Whether a hashed word was met and is known: most words met are, which a short word's slot
  // says alone.
  bool IsKnown(const engine::WordRule& rule, const HashedWord& word) const {
    if (word.HeadIsText()) return HeadIsKnown(word.head, word.length, word.hash);
    return IsKnownText(TextOfHashed(rule, word), word.hash);
  }
  bool IsKnownText(const ChunkedText& text, std::uint64_t hash) const {
    std::uint32_t id = Find(text, hash);
    return id != NoWord && status_[id] == WordStatus::Known;
  }
  // Bit k: word first + k of the batch (of count, at most 64, from first) is a short word that
  // its first slot holds, known, as most words are; asked eight at a time by loading their
  // slots whole, on a processor with AVX-512 only. A word left out may be known all the same.
  std::uint64_t KnownInFirstSlots(const WordBatch& batch, std::size_t first,
                                  std::size_t count) const;
  // Empty again, keeping the memory its slots took. A table of few words empties the slots they
  // took only: a part that stops often is listed on with its table emptied each time.
  void Clear() {
    if (slots_.empty()) slots_.resize(InitialSlots);
    SetShift();
    if (Count() * SparseClearing < slots_.size())
      for (std::uint32_t id = 0; id < Count(); ++id) slots_[SlotOf(id)] = Slot{};
    else
      std::fill(slots_.begin(), slots_.end(), Slot{});
    sizes_.clear();
    status_.clear();
    chunks_.clear();
    starts_.clear();
  }
  std::size_t Count() const { return starts_.size(); }
  ChunkedText ChunksOf(std::uint32_t id) const {
    ChunkedText text;
    text.size = sizes_[id];
    std::copy_n(chunks_.data() + starts_[id], text.ChunkCount(), text.chunks);
    if (text.ChunkCount() < 2) text.chunks[1] = 0;
    return text;
  }
  WordStatus StatusOf(std::uint32_t id) const { return status_[id]; }
  // Room for that many more words and chunks of text, taken at once rather than by doubling.
  void Reserve(std::size_t words, std::size_t chunks) {
    sizes_.reserve(sizes_.size() + words);
    status_.reserve(status_.size() + words);
    starts_.reserve(starts_.size() + words);
    chunks_.reserve(chunks_.size() + chunks);
  }
  // The bytes the table takes, or would take at most while that many more words and chunks of
  // text went in: a store that grows holds its old memory and its new at once.
  std::size_t BytesWith(std::size_t words, std::size_t chunks) const {
    std::size_t slots = std::max(slots_.size(), InitialSlots);
    while ((starts_.size() + words) * 4 > slots * 3) slots *= 2;
    std::size_t slotBytes = (slots == slots_.size() ? slots : slots + slots_.size()) * sizeof(Slot);
    return slotBytes + StoreBytes(sizes_, words) + StoreBytes(status_, words) +
           StoreBytes(starts_, words) + StoreBytes(chunks_, chunks);
  }
  std::size_t ChunkCount() const { return chunks_.size(); }
  // The most a table takes that many words and chunks of text went into, reserved for them.
  static std::size_t MostBytesFor(std::size_t words, std::size_t chunks) {
    std::size_t slots = InitialSlots;
    while (words * 4 > slots * 3) slots *= 2;
    std::size_t slotBytes = (slots == InitialSlots ? slots : slots + slots / 2) * sizeof(Slot);
    return slotBytes + words * (sizeof(std::uint8_t) + sizeof(WordStatus) + sizeof(std::uint32_t)) +
           chunks * sizeof(std::uint64_t);
  }
  // By id: small enough to stay in the cache, as the slots are not.
  WordStatus Status(std::uint32_t id) const { return status_[id]; }
  void SetStatus(std::uint32_t id, WordStatus status) {
    status_[id] = status;
    slots_[SlotOf(id)].status = status;
  }
  std::string_view Text(std::uint32_t id) const {
    return {reinterpret_cast<const char*>(chunks_.data() + starts_[id]), sizes_[id]};
  }
  std::uint64_t Prefix(std::uint32_t id) const {
    std::uint64_t first = chunks_[starts_[id]];
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(first);
    return first;
  }

 private:
  struct Slot {
    std::uint64_t first = 0, second = 0;  // the text's first two chunks
    std::uint32_t idPlusOne = 0;
    std::uint8_t size = 0;
    // Beside the text, as by id: a lookup of a known word reads its slot only.
    WordStatus status = WordStatus::Pending;
  };

  // A vector's bytes with room for more: doubled, beside the old, when it has too little.
  template <typename T>
  static std::size_t StoreBytes(const std::vector<T>& store, std::size_t more) {
    std::size_t held = std::max(store.capacity(), store.size() + more);
    if (held > store.capacity()) held = store.capacity() + std::max(2 * store.capacity(), held);
    return held * sizeof(T);
  }
  static constexpr std::size_t SparseClearing = 16;  // slots for each word, at the least
  std::size_t SlotFor(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
  void SetShift() {
    mask_ = slots_.size() - 1;
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
  }
  // The slot of a text of HeadBytes or fewer, given by its head, or none.
  const Slot* HeadSlot(const TextHead& head, std::size_t size, std::uint64_t hash) const {
    for (std::size_t slot = SlotFor(hash);; slot = (slot + 1) & mask_) {
      const Slot& held = slots_[slot];
      if (held.idPlusOne == 0) return nullptr;
      // One test for the three: most words are found in their first slot.
      if (((held.first ^ head.first) | (held.second ^ head.second) | (held.size ^ size)) == 0)
        return &held;
    }
  }
  std::size_t SlotOf(std::uint32_t id) const {
    std::size_t slot = SlotFor(HashText(ChunksOf(id)));
    while (slots_[slot].idPlusOne != id + 1) slot = (slot + 1) & mask_;
    return slot;
  }
  bool RestEqual(const Slot& held, const ChunkedText& text) const {
    if (text.size <= 2 * ChunkBytes) return true;
    const std::uint64_t* chunks = chunks_.data() + starts_[held.idPlusOne - 1];
    for (std::size_t c = 2; c < text.ChunkCount(); ++c)
      if (chunks[c] != text.chunks[c]) return false;
    return true;
  }
  // Out of the lookup's line: most words met were met before.
  [[gnu::noinline]] std::uint32_t Insert(std::size_t slot, const ChunkedText& text) {
    auto id = static_cast<std::uint32_t>(starts_.size());
    slots_[slot] = {text.chunks[0], text.chunks[1], id + 1, static_cast<std::uint8_t>(text.size)};
    sizes_.push_back(static_cast<std::uint8_t>(text.size));
    status_.push_back(WordStatus::Pending);
    starts_.push_back(static_cast<std::uint32_t>(chunks_.size()));
    chunks_.insert(chunks_.end(), text.chunks, text.chunks + text.ChunkCount());
    if (starts_.size() * 4 > slots_.size() * 3) Grow();  // at most three quarters full
    return id;
  }
  void Grow() {
    Slots slots(slots_.size() * 2);
    slots.swap(slots_);
    SetShift();
    for (const Slot& held : slots) {
      if (held.idPlusOne == 0) continue;
      std::uint32_t id = held.idPlusOne - 1;
      std::size_t slot = SlotFor(HashText(ChunksOf(id)));
      while (slots_[slot].idPlusOne != 0) slot = (slot + 1) & mask_;
      slots_[slot] = held;
    }
  }

 public:
  class SlotHint {
   public:
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(slots_ + (hash >> shift_)); }

   private:
    friend class DistinctWords;
    const Slot* slots_;
    unsigned shift_;
  };

 private:
  // On huge pages when large: a lookup of a random slot walks no page table.
  using Slots = std::vector<Slot, platform::TableAllocator<Slot>>;
  Slots slots_;
  std::size_t mask_ = 0;  // slots_.size() - 1, which its size would give by a division
  unsigned shift_ = 63;   // 64 - log2 of slots_.size(): a hash's high bits pick its first slot
  std::vector<std::uint8_t> sizes_;    // by id
  std::vector<WordStatus> status_;     // by id
  std::vector<std::uint64_t> chunks_;  // every text in whole chunks, one after another
  std::vector<std::uint32_t> starts_;  // by id
};

inline DistinctWords::SlotHint DistinctWords::Hint() const {
  SlotHint hint;
  hint.slots_ = slots_.data();
  hint.shift_ = shift_;
  return hint;
}

// The ids in the string order of their texts.
void SortByText(const DistinctWords& words, std::vector<std::uint32_t>& ids);

}  // namespace lexicon
