// Streaming the inputs through the word splitter, the table of distinct words and the rounds of
// dictionary lookups.
#include "tools/whole_lister.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/lexicon/distinct_words.h"
#include "engine/lexicon/plain_windows.h"
#include "engine/word_rule.h"
#include "engine/word_table.h"
#include "markup/markup.h"
#include "platform/posix/input_stream.h"
#include "tools/list_output.h"

namespace tools {
namespace {

using lexicon::BatchCapacity;
using lexicon::ChunkBytes;
using lexicon::ChunkedCase;
using lexicon::ChunkedText;
using lexicon::DistinctWords;
using lexicon::HashText;
using lexicon::NoWord;
using lexicon::TextOfWord;
using lexicon::WordStatus;

constexpr std::size_t WordSlack = 64;  // zero bytes after the data, for whole-window loads

constexpr std::size_t Window = engine::LetterWindow;  // bytes the splitter classifies at once

// Parts listed at once for each thread: one, the next one going to the first thread free, so
// that a thread slowed down leaves it to the others. More read ahead cost more than they save:
// each part's slot takes fresh pages the first time, which the reader faults in while the
// threads wait for parts.
constexpr std::size_t PartsPerThread = 1;

// Calls take(start, recorded length) for each run of word letters in [from, n), until it
// returns false; zero bytes follow n. Returns where a run cut by n begins, to be carried into
// the next block, or n; a run cut after its recorded length is taken, and skippingRun set for
// the rest of it.
template <typename Take>
std::size_t SplitWords(const engine::WordRule& rule, const std::uint8_t* text, std::size_t from,
                       std::size_t n, bool atEnd, bool& skippingRun, Take take) {
  bool inWord = false;
  std::size_t start = 0;
  for (std::size_t base = from; base < n; base += Window) {
    std::uint64_t letters = engine::LetterMask(rule, text + base);
    // Bytes past n may be letters when n ends a checked range inside the data.
    if (n - base < Window) letters &= (std::uint64_t{1} << (n - base)) - 1;
    for (;;) {
      if (!inWord) {
        if (letters == 0) break;
        start = base + static_cast<std::size_t>(__builtin_ctzll(letters));
        inWord = true;
      }
      std::uint64_t after = start > base ? ~std::uint64_t{0} << (start - base) : ~std::uint64_t{0};
      std::uint64_t others = ~letters & after;
      if (others == 0) break;  // the run goes on in the next window
      std::size_t end = base + static_cast<std::size_t>(__builtin_ctzll(others));
      if (end >= n) break;  // the zeros after the data: the run is cut by n
      if (!take(start, engine::RecordedWordLength(end - start))) return n;
      inWord = false;
      letters &= end - base < Window ? ~std::uint64_t{0} << (end - base) : 0;
    }
  }
  if (!inWord) return n;
  if (atEnd || n - start >= engine::WordLengthLimit) {
    take(start, engine::RecordedWordLength(n - start));
    skippingRun = !atEnd;
    return n;
  }
  return start;
}

// A character and an apostrophe before a letter take at most this many bytes: a word that ends
// closer than this to a block's end may go on in the next block.
constexpr std::size_t InnerLookahead = 12;

// SplitWords for the rules whose words depend on a byte's neighbours (an apostrophe, a UTF-8
// character): the rule's own words, a word near the block's end carried whole into the next.
// Calls take(start, recorded length, ascii), ascii as engine::ForEachInnerWord says, until it
// returns false.
template <typename Take>
std::size_t SplitInnerWords(const engine::WordRule& rule, const std::uint8_t* text,
                            std::size_t from, std::size_t n, bool atEnd, bool& skippingRun,
                            Take take) {
  std::string_view bytes(reinterpret_cast<const char*>(text), n);
  std::size_t safe = atEnd ? n : (n > InnerLookahead ? n - InnerLookahead : 0);
  if (!atEnd && safe < from) return from;
  std::size_t taken = from, carried = n + 1;
  // Inlined at each of the splitter's calls, as take is: the caller's state stays in registers.
  auto takeInBlock = [&](std::size_t start, std::size_t length, bool ascii)
      __attribute__((always_inline)) {
    if (start + length <= safe) return take(start, engine::RecordedWordLength(length), ascii);
    // A word near the block's end, which may go on in the next block: carried, unless it is a
    // run too long to carry, which is cut at its recorded length, as the byte rule's is.
    if (!atEnd && n - start < engine::WordLengthLimit) {
      carried = start;
      return false;
    }
    taken = start + length;
    skippingRun = !atEnd && taken == n;  // the rest of the run, in the next block
    return take(start, engine::RecordedWordLength(length), ascii);
  };
  engine::ForEachInnerWord(rule, bytes, from, n, takeInBlock);
  if (carried <= n) return carried;
  return atEnd ? n : std::max(safe, taken);
}

bool IsBlankByte(std::uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// An occurrence whose word is not known to be known, waiting for the round that decides.
// Its place, when the output form shows one, is held beside it.
struct HeldOccurrence {
  std::uint32_t word;
  std::uint32_t document;
  std::uint32_t textStart;
  std::uint16_t length;
};

// The held occurrences' texts, one after another. A short word is copied as a whole head of
// HeadBytes, which costs less than a copy of its own length; the bytes past its end are
// written over by the next text.
class HeldText {
 public:
  void Reserve(std::size_t bytes) {
    if (bytes > capacity_) Move(bytes);
  }
  std::size_t Size() const { return size_; }
  const char* Data() const { return bytes_.get(); }
  std::string_view View(std::size_t start, std::size_t length) const {
    return {bytes_.get() + start, length};
  }
  void Append(std::string_view text) {
    RoomFor(text.size());
    std::memcpy(bytes_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // A text of at most HeadBytes bytes whose buffer is readable for HeadBytes from its start.
  void AppendHead(const std::uint8_t* text, std::size_t length) {
    RoomFor(lexicon::HeadBytes);
    std::memcpy(bytes_.get() + size_, text, lexicon::HeadBytes);
    size_ += length;
  }
  void Clear() { size_ = 0; }

 private:
  // Doubled when too small, as a string grows.
  void RoomFor(std::size_t more) {
    if (size_ + more > capacity_) Move(std::max(2 * capacity_, size_ + more));
  }
  void Move(std::size_t capacity) {
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0, capacity_ = 0;
};

// How parts are listed: the same for every part of a listing.
struct PartStyle {
  OutputForm form = OutputForm::Words;
  bool format = false;  // lines for words known to be unknown written by the part itself
  bool countCharacters = false;
  std::size_t capacity = PartHeldCapacity;
  std::size_t writtenCapacity = PartWrittenCapacity;
  bool text = false;  // addresses left out, as in text
  bool Positions() const { return form != OutputForm::Words; }
};

// A part of an input that ends at a line end, listed by itself: its occurrences whose words
// the listing does not know to be known, by the part's own table of the words the listing had
// not met, and the lines of those known to be unknown, in a run of lines where they follow
// each other. A part starts a line (or goes on from where its listing stopped, with the place
// counter it had), so its columns are the input's and its lines count on from lineBase.
struct PartListing {
  const std::uint8_t* text = nullptr;  // size bytes, then WordSlack zero bytes
  std::size_t size = 0;
  std::size_t from = 0;
  std::string_view shownName;
  std::uint64_t lines = 0;       // line ends in the part, in the forms that show places
  std::uint64_t lineBase = 0;    // the input's lines before it
  std::uint64_t linesTaken = 0;  // line ends passed before places was started again
  PlaceCounter places{false};
  struct Occurrence {
    std::uint32_t word;   // the listing's id, LocalWord and the part's own, or LinesWritten
    std::uint32_t start;  // in text, or in lines for LinesWritten
    std::uint16_t length;
  };
  std::vector<Occurrence> held;
  std::vector<TextPlace> heldPlaces;  // beside held, in the forms that show places
  std::string written;                // the runs of lines written
  DistinctWords words;
  std::size_t stoppedAt = 0;  // the first word not taken, held being full; size: none
  // In text, the ranges to check, found when the part is first listed (from 0): a part listed
  // on from where it stopped does not filter its whole text again.
  std::vector<markup::Range> ranges;
  std::uint64_t tableGeneration = 0;  // of the listing's table it was listed with
};
constexpr std::uint32_t LocalWord = std::uint32_t{1} << 31;
constexpr std::uint32_t LinesWritten = NoWord - 1;
constexpr std::size_t LongestRun = 0xFFFF;  // bytes of lines in one held run

// The line ends as PlaceCounter counts them, in text after a CR when afterCr holds.
std::uint64_t CountLineEnds(const std::uint8_t* text, std::size_t size, bool afterCr = false) {
  if (size == 0) return 0;
  std::uint64_t ends = text[0] == '\r' || (text[0] == '\n' && !afterCr);
  for (std::size_t i = 1; i < size; ++i)
    ends += (text[i] == '\r') | ((text[i] == '\n') & (text[i - 1] != '\r'));
  return ends;
}

// Takes the part's place over [from, to): the lines up to the last LF counted at once, and
// places started again after it, where a line starts afresh.
void AdvancePlace(PartListing& part, const PartStyle& style, const std::uint8_t* from,
                  const std::uint8_t* to) {
  const void* found =
      from < to ? memrchr(from, '\n', static_cast<std::size_t>(to - from)) : nullptr;
  if (!found) return part.places.Advance(from, to);
  const auto* lineEnd = static_cast<const std::uint8_t*>(found);
  bool afterCr = from > part.text && from[-1] == '\r';
  part.linesTaken += part.places.Place().line - 1 +
                     CountLineEnds(from, static_cast<std::size_t>(lineEnd + 1 - from), afterCr);
  part.places = PlaceCounter(style.countCharacters, style.form == OutputForm::Gnu);
  part.places.Advance(lineEnd + 1, to);
}

// The occurrence's line, appended to the run of lines the part holds last, or a new run.
void WriteLine(PartListing& part, OutputForm form, TextPlace place, std::string_view word) {
  std::size_t before = part.written.size();
  AppendOccurrence(part.written, form, part.shownName, place, word);
  std::size_t length = part.written.size() - before;
  if (!part.held.empty()) {
    PartListing::Occurrence& last = part.held.back();
    if (last.word == LinesWritten && last.length + length <= LongestRun) {
      last.length = static_cast<std::uint16_t>(last.length + length);
      return;
    }
  }
  part.held.push_back(
      {LinesWritten, static_cast<std::uint32_t>(before), static_cast<std::uint16_t>(length)});
  if (form != OutputForm::Words) part.heldPlaces.emplace_back();
}

// The words of [from, to) of a part by the rule, nothing carried: a part ends at a line end,
// which no word crosses. Calls take(start, length, chunked) until it returns false; chunked:
// TextOfWord may upper-case the word eight letters at a time.
template <typename Take>
void SplitPartRange(const engine::WordRule& rule, const std::uint8_t* text, std::size_t from,
                    std::size_t to, Take take) {
  bool skippingRun = false;
  if (rule.kind != engine::WordRuleKind::Bytes) {
    SplitInnerWords(rule, text, from, to, true, skippingRun, take);
    return;
  }
  const bool chunked = ChunkedCase(rule);
  SplitWords(rule, text, from, to, true, skippingRun,
             [&](std::size_t start, std::size_t length) { return take(start, length, chunked); });
}

// Lists the part from part.from on, with met only read: parts may be listed at once.
void ListPart(const engine::WordRule& rule, const DistinctWords& met, const PartStyle& style,
              PartListing& part) {
  part.held.clear();
  part.heldPlaces.clear();
  part.written.clear();
  part.words.Clear();
  part.stoppedAt = part.size;
  const bool positions = style.Positions();
  const std::uint8_t* counted = part.text + part.from;
  auto lookUp = [&](const lexicon::HashedWord& hashed) {
    std::uint32_t word = met.Find(rule, hashed);
    if (word != NoWord && met.StatusOf(word) == WordStatus::Known) return true;
    auto start = static_cast<std::size_t>(hashed.word - part.text);
    std::size_t length = hashed.length;
    ChunkedText text = lexicon::TextOfHashed(rule, hashed);
    std::uint64_t hash = hashed.hash;
    if (part.held.size() == style.capacity || part.written.size() >= style.writtenCapacity) {
      part.stoppedAt = start;
      return false;
    }
    TextPlace place;
    if (positions) {
      AdvancePlace(part, style, counted, part.text + start);
      counted = part.text + start;
      place = part.places.Place();
      place.line += part.lineBase + part.linesTaken;
    }
    if (style.format && word != NoWord && met.StatusOf(word) == WordStatus::Unknown) {
      WriteLine(part, style.form, place,
                {reinterpret_cast<const char*>(part.text + start), length});
      return true;
    }
    if (word == NoWord) {
      bool isNew = false;
      word = part.words.Intern(text, hash, isNew) | LocalWord;
    }
    if (positions) part.heldPlaces.push_back(place);
    part.held.push_back(
        {word, static_cast<std::uint32_t>(start), static_cast<std::uint16_t>(length)});
    return true;
  };
  // Words are hashed a batch ahead of their lookups, so that the table's memory is on its way.
  lexicon::HashedWord batch[BatchCapacity];
  std::size_t batched = 0;
  auto lookUpBatch = [&] {
    std::size_t k = 0;
    while (k < batched && lookUp(batch[k])) ++k;
    bool all = k == batched;
    batched = 0;
    return all;
  };
  auto take = [&](std::size_t start, std::size_t length, bool chunked) {
    chunked = chunked || lexicon::IsAsciiWord(part.text + start, length);
    lexicon::HashWord(rule, part.text + start, length, chunked, batch[batched]);
    met.Prefetch(batch[batched].hash);
    return ++batched < BatchCapacity || lookUpBatch();
  };
  if (!style.text) {
    SplitPartRange(rule, part.text, part.from, part.size, take);
  } else {
    std::string_view text(reinterpret_cast<const char*>(part.text), part.size);
    if (part.from == 0) part.ranges = markup::CheckedRanges(markup::Mode::Text, text);
    for (const markup::Range& range : part.ranges)
      if (range.end > part.from && part.stoppedAt == part.size)
        SplitPartRange(rule, part.text, std::max(range.start, part.from), range.end, take);
  }
  if (part.stoppedAt == part.size) lookUpBatch();
  if (positions && part.stoppedAt != part.size)
    AdvancePlace(part, style, counted, part.text + part.stoppedAt);
}

// Threads that list the parts the lister hands them one at a time, in input order, each thread
// taking the next part not taken: the lister merges the parts in order as they are listed and
// hands out one more for each, so that a thread slowed down (by other work on its core, or a
// part of many new words) holds up no other, and the threads meet only when the table of words
// must change. In the forms that show places, a thread counts its part's lines, then takes the
// part's first line from the part before. A thread with nothing to list waits a while awake: a
// thread woken from sleep takes long to start again, and parts come often.
class PartPool {
 public:
  // At most slots parts are handed out and not yet waited for.
  PartPool(std::size_t threads, std::size_t slots, const engine::WordRule& rule,
           const DistinctWords& met)
      : rule_(rule), met_(met), parts_(slots), listed_(new std::atomic<std::uint64_t>[slots]) {
    for (std::size_t k = 0; k < slots; ++k) listed_[k].store(0, std::memory_order_relaxed);
    for (std::size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { Serve(); });
  }
  ~PartPool() {
    quit_.store(true, std::memory_order_relaxed);
    handed_.fetch_add(1, std::memory_order_release);  // wakes the threads, which see quit_
    handed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  // The parts handed next are listed so, the first one's lines counting on from lineBase. Only
  // when every part handed is listed.
  void Begin(const PartStyle& style, std::uint64_t lineBase) {
    style_ = style;
    nextLineBase_ = lineBase;
  }
  // Hands the part out; returns its number, for WaitListed.
  std::uint64_t Hand(PartListing& part) {
    std::uint64_t number = handed_.load(std::memory_order_relaxed);
    parts_[number % parts_.size()] = &part;
    handed_.store(number + 1, std::memory_order_release);
    handed_.notify_all();
    return number;
  }
  void WaitListed(std::uint64_t number) {
    std::atomic<std::uint64_t>& listed = listed_[number % parts_.size()];
    for (std::size_t k = 0; k < AwakeTries; ++k) {
      if (listed.load(std::memory_order_acquire) > number) return;
      std::this_thread::yield();
    }
    for (std::uint64_t was; (was = listed.load(std::memory_order_acquire)) <= number;)
      listed.wait(was, std::memory_order_acquire);
  }
  // Returns when every part handed out is listed.
  void WaitAll() {
    std::uint64_t handed = handed_.load(std::memory_order_relaxed);
    for (; waitedTo_ < handed; ++waitedTo_) WaitListed(waitedTo_);
  }

 private:
  // Tries before a waiting thread sleeps, each giving its core to any other thread that wants it.
  static constexpr std::size_t AwakeTries = 4096;

  void AwaitPart(std::uint64_t handed) {
    for (std::size_t k = 0; k < AwakeTries; ++k) {
      if (handed_.load(std::memory_order_acquire) != handed) return;
      std::this_thread::yield();
    }
    handed_.wait(handed, std::memory_order_acquire);
  }
  void Serve() {
    for (;;) {
      std::uint64_t handed = handed_.load(std::memory_order_acquire);
      if (quit_.load(std::memory_order_relaxed)) return;
      // Read after handed: others may have taken parts handed since, which it does not know of.
      std::uint64_t next = taken_.load(std::memory_order_relaxed);
      if (next >= handed) {
        AwaitPart(handed);
        continue;
      }
      if (taken_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) List(next);
    }
  }
  void List(std::uint64_t number) {
    PartListing& part = *parts_[number % parts_.size()];
    if (style_.Positions()) {
      part.lines = CountLineEnds(part.text, part.size);
      // The part before was taken first, and only counts its lines before it gives the turn.
      while (lineTurn_.load(std::memory_order_acquire) != number) std::this_thread::yield();
      part.lineBase = nextLineBase_;
      nextLineBase_ += part.lines;
      lineTurn_.store(number + 1, std::memory_order_release);
    }
    ListPart(rule_, met_, style_, part);
    listed_[number % parts_.size()].store(number + 1, std::memory_order_release);
    listed_[number % parts_.size()].notify_all();
  }

  const engine::WordRule& rule_;
  const DistinctWords& met_;
  PartStyle style_;
  std::vector<PartListing*> parts_;  // by number, modulo their count
  // Beside parts_: 1 + the number of the part last listed in each, so that a part of a number
  // is listed when its slot holds more.
  std::unique_ptr<std::atomic<std::uint64_t>[]> listed_;
  std::atomic<std::uint64_t> handed_{0}, taken_{0};
  std::atomic<std::uint64_t> lineTurn_{0};  // the part whose first line is known next
  std::uint64_t nextLineBase_ = 0;          // its line base, written by the thread holding the turn
  std::uint64_t waitedTo_ = 0;              // the parts before it are listed (the lister's own)
  std::vector<std::thread> threads_;
  std::atomic<bool> quit_{false};
};

// A part's buffer: the part up to its last line end, then WordSlack bytes.
struct PartSlot {
  std::unique_ptr<std::uint8_t[]> bytes;
  PartListing part;
  std::uint64_t number = 0;  // as the pool numbered it
};

class WholeLister {
 public:
  WholeLister(const std::vector<std::string>& documents, const WholeListing& listing,
              lexicon::DictionarySet& dictionaries, const Complaint& complain)
      : documents_(documents),
        listing_(listing),
        rule_(*listing.rule),
        dictionaries_(dictionaries),
        complain_(complain),
        buffer_(new std::uint8_t[listing.blockSize + StreamCarry(listing) + WordSlack]) {
    dictionaries_.SetElides(rule_.kind != engine::WordRuleKind::Bytes);
  }

  ListingResult Run() {
    for (std::uint32_t d = 0; d < documents_.size() && !stopped_; ++d) ListDocument(d);
    if (!stopped_) Decide();
    return result_;
  }

 private:
  void ListDocument(std::uint32_t document);
  // From the carried bytes at the buffer's start on, a block at a time.
  void ListStream(std::uint32_t document, platform::InputStream& input, std::size_t carried);
  void ListInParts(std::uint32_t document, platform::InputStream& input);
  // Reads the next part into bytes (room for a part and WordSlack), up to its last line end;
  // false when the input goes on with no line end in a part's bytes, which are carried.
  bool FillPart(PartListing& part, std::uint8_t* bytes, std::uint32_t document,
                platform::InputStream& input, bool& atEnd);
  // The slot of the part of that number in the document, made the first time it is asked for.
  PartSlot& Slot(std::size_t part);
  // Whether the part filled its stores, so that the rest of it was listed here.
  bool MergePart(PartListing& part, std::uint32_t document);
  void AfterPartsListed();
  // A part before the threads start, listed as a stream lists it: its words go into the table
  // at once, where a part would hold them aside, and the first parts' words are nearly all new.
  void ListLeadPart(PartListing& part, std::uint8_t* bytes, std::uint32_t document);
  void TakeLines(std::string_view lines, std::uint32_t document);
  bool AppendHeld(std::string& out, std::size_t k);
  PartStyle Style() const {
    return {listing_.form,
            !listing_.suggest,
            listing_.countCharacters,
            listing_.partHeldCapacity,
            listing_.partWrittenCapacity,
            textParts_};
  }
  // A stream carries a text block's end, or the line a part could not end.
  static std::size_t StreamCarry(const WholeListing& listing) {
    std::size_t carry = std::max(CarriedTextLimit, engine::WordLengthLimit);
    return listing.threads > 1 ? std::max(listing.partSize, carry) : carry;
  }
  // Parts listed at once: two sets of them (those being listed, and as many listed, being merged
  // or read into) within PartsInFlightBytes.
  std::size_t PartWidth() const {
    return std::clamp<std::size_t>(PartsInFlightBytes / (2 * PartBytes()), 1,
                                   PartsPerThread * listing_.threads);
  }
  std::size_t SlotCount() const { return 2 * PartWidth(); }
  // The most a part takes: its bytes, its stores of held occurrences and of its own words full
  // of long words, and its lines written.
  std::size_t PartBytes() const {
    std::size_t held = listing_.partHeldCapacity;
    return listing_.partSize + WordSlack +
           held * (sizeof(PartListing::Occurrence) + sizeof(TextPlace)) +
           DistinctWords::MostBytesFor(held, held * lexicon::TextChunks) +
           listing_.partWrittenCapacity;
  }
  // A part's stores at their most from the start: none grows by doubling.
  void ReservePart(PartListing& part) const {
    std::size_t held = listing_.partHeldCapacity;
    part.held.reserve(held);
    if (Positions()) part.heldPlaces.reserve(held);
    part.words.Reserve(held, held * lexicon::TextChunks);
    part.written.reserve(listing_.partWrittenCapacity);
  }
  void ListPlainDocument(platform::InputStream& input, std::uint32_t document, std::size_t carried);
  void ListTextDocument(platform::InputStream& input, std::uint32_t document, std::size_t carried);
  void ListMarkupDocument(platform::InputStream& input, std::uint32_t document, markup::Mode mode);
  // The words in the ranges of buffer, in order.
  void SplitRanges(std::uint8_t* buffer, const std::vector<markup::Range>& ranges,
                   std::uint32_t document);
  // Reads the next block in after carried bytes; its size, 0 at the end (or on a failure,
  // which is complained of).
  std::size_t ReadBlock(platform::InputStream& input, std::uint8_t* into, std::uint32_t document);
  // The words of a batch are hashed and their slots asked for first, so that the table's
  // memory is on its way while the words before are looked up.
  std::size_t SplitBlock(std::uint8_t* buffer, std::size_t from, std::size_t n, bool atEnd,
                         bool& skippingRun, std::uint32_t document);
  // SplitInnerWords with the plain windows split by plain, the rule's own splitter taking over from
  // where it stops up to a separator past the windows it stopped at, and for the block's end.
  template <typename Plain, typename Take>
  std::size_t SplitInnerPlain(const std::uint8_t* buffer, std::size_t from, std::size_t n,
                              bool atEnd, bool& skippingRun, Plain& plain, Take& take);
  void TakeBatch();
  // headReadable: the word's buffer is readable for HeadBytes from its start, as a batch's
  // words whose heads are their texts are.
  [[gnu::noinline]] void LookUpWord(const std::uint8_t* word, std::size_t length,
                                    std::uint32_t document, const ChunkedText& text,
                                    std::uint64_t hash, bool headReadable);
  void Decide();
  // Whether that many more words could take the table past its budget.
  bool TableFull(std::size_t more) const;
  // Decides the words met and empties the table; parts listed with it are told by their
  // generation.
  void ForgetWords();
  // The listing's id of a word of a part, a fresh word when the table lacks it.
  std::uint32_t ListingId(const ChunkedText& text, std::uint64_t hash, std::uint32_t freshBase);
  // A dictionary failed: nothing more can be decided.
  void Stop(const platform::Failure& failure) {
    complain_(failure);
    result_.trouble = true;
    stopped_ = true;
  }
  // What the first bytes the stores are sized for are: a first read, fewer than a block only
  // when it is the whole input, or a part of one.
  enum class FirstBytes { Read, Part };
  void ReserveFor(std::size_t bytes, FirstBytes first);
  bool Positions() const { return listing_.form != OutputForm::Words; }
  void Write(std::string_view lines) const {
    if (listing_.write)
      listing_.write(lines);
    else
      platform::WriteOutput(lines);
  }
  std::size_t HeldBytes() const {
    return held_.size() * sizeof(HeldOccurrence) + heldPlaces_.size() * sizeof(TextPlace) +
           heldText_.Size() + newWords_.size() * sizeof(std::uint32_t);
  }

  const std::vector<std::string>& documents_;
  const WholeListing& listing_;
  const engine::WordRule& rule_;
  lexicon::DictionarySet& dictionaries_;
  const Complaint& complain_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  DistinctWords words_;
  // The words hashed ahead of their lookups, all of one document.
  lexicon::WordBatch batch_;
  std::uint32_t batchDocument_ = 0;
  std::size_t batchSize_ = 0;
  // The counts TableFull last answered for after a batch.
  struct TableState {
    std::size_t words = 0, fresh = 0, newWords = 0;
    friend bool operator==(const TableState&, const TableState&) = default;
  };
  TableState checkedState_{~std::size_t{0}, 0, 0};
  const bool plainWindows_ = listing_.vectorSplitter && lexicon::PlainWindowsSupported();
  const std::size_t batchCapacity_ = plainWindows_ ? lexicon::WindowBatchCapacity : BatchCapacity;
  std::vector<std::uint32_t> newWords_;  // met since the last round
  std::vector<HeldOccurrence> held_;
  std::vector<TextPlace> heldPlaces_;  // beside held_, in the forms that show places
  HeldText heldText_;
  std::string written_;  // a round's lines, its room kept from round to round
  PlaceCounter places_{false};
  const std::uint8_t* counted_ = nullptr;  // how far places_ has taken the buffer in
  ListingResult result_;
  bool stopped_ = false;  // a dictionary failed: nothing more can be decided
  bool reserved_ = false;
  std::uint64_t lineBase_ = 0;  // lines of the document before the part or stream listed
  // The listing in parts: the parts read, being listed, or listed and waiting to be merged in
  // order, after which a slot is read the next part into.
  std::vector<PartSlot> slots_;
  DistinctWords freshWords_;  // met while the table was being read, after its words by id
  std::unique_ptr<std::uint8_t[]> carry_;  // the bytes after a part's last line end
  std::size_t carrySize_ = 0;
  std::size_t partsListed_ = 0;
  std::uint64_t linesListed_ = 0;  // in the document, by the parts handed out
  bool leadDecided_ = false;
  std::uint64_t tableGeneration_ = 0;   // times words_ was emptied
  std::vector<std::uint32_t> partIds_;  // the listing's id of each of a part's own words
  std::unique_ptr<PartPool> pool_;
  bool textParts_ = false;  // the parts listed leave addresses out, as text does
};

// A small input's table is sized for this many times fewer bytes than a block's.
constexpr std::size_t SmallInputTableShare = 4;

// Sizes the stores to the first block's bytes, which bound its words: a vector grown by doubling
// moves into fresh memory each time, and each fresh page costs a fault, where room reserved and
// never used costs none.
void WholeLister::ReserveFor(std::size_t bytes, FirstBytes first) {
  // An empty input meets no word: the stores wait for the first bytes of the next one, if any.
  if (bytes == 0) return;
  reserved_ = true;
  // Never more than a block: stores reserved for a large document read whole would exceed the
  // table's budget at once, and every batch of its words would then be a round of its own.
  bytes = std::min(bytes, listing_.blockSize);
  std::size_t words = bytes / 2 + 1;  // a letter and a byte after it, at the least
  // A whole input of less than a block has far fewer distinct words than a block's room for
  // them: its table sized so costs more in pages zeroed than it would in growing.
  const bool smallInput = first == FirstBytes::Read && bytes < listing_.blockSize;
  words_.SizeFor(smallInput ? bytes / SmallInputTableShare : bytes);
  words_.Reserve(words, words + bytes / ChunkBytes);
  newWords_.reserve(words);
  held_.reserve(std::min(words, listing_.pendingBudget / sizeof(HeldOccurrence) + 1));
  heldText_.Reserve(std::min(bytes, listing_.pendingBudget) + lexicon::HeadBytes);
  if (Positions())
    heldPlaces_.reserve(std::min(words, listing_.pendingBudget / sizeof(TextPlace) + 1));
}

void WholeLister::TakeBatch() {
  constexpr std::size_t Asked = 64;  // words KnownInFirstSlots answers for at once
  for (std::size_t first = 0; first < batchSize_; first += Asked) {
    std::size_t count = std::min(Asked, batchSize_ - first);
    std::uint64_t rest = count == Asked ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    // Most words are short known words met before, which their first slots say at once.
    if (plainWindows_) rest &= ~words_.KnownInFirstSlots(batch_, first, count);
    for (; rest != 0; rest &= rest - 1) {
      std::size_t k = first + static_cast<std::size_t>(std::countr_zero(rest));
      // Each word is looked for once before LookUpWord, and its text formed once.
      const std::uint64_t hash = batch_.hashes[k];
      if (batch_.HeadIsTextAt(k)) {
        if (words_.HeadIsKnown(batch_.heads[k], batch_.lengths[k], hash)) continue;
        LookUpWord(batch_.words[k], batch_.lengths[k], batchDocument_,
                   lexicon::TextOfHashed(rule_, batch_.At(k)), hash, true);
        continue;
      }
      ChunkedText text = lexicon::TextOfHashed(rule_, batch_.At(k));
      if (words_.IsKnownText(text, hash)) continue;
      LookUpWord(batch_.words[k], batch_.lengths[k], batchDocument_, text, hash, false);
    }
  }
  batchSize_ = 0;
  // The table's bytes change only with the words in it, which most batches add none to.
  TableState state{words_.Count(), freshWords_.Count(), newWords_.size()};
  if (state == checkedState_) return;
  checkedState_ = state;
  if (TableFull(lexicon::BatchRoom)) ForgetWords();
}

void WholeLister::LookUpWord(const std::uint8_t* word, std::size_t length, std::uint32_t document,
                             const ChunkedText& text, std::uint64_t hash, bool headReadable) {
  bool isNew = false;
  std::uint32_t id = words_.Intern(text, hash, isNew);
  if (!isNew && words_.Status(id) == WordStatus::Known) return;
  if (isNew) newWords_.push_back(id);
  HeldOccurrence occurrence{id, document, static_cast<std::uint32_t>(heldText_.Size()),
                            static_cast<std::uint16_t>(length)};
  if (Positions()) {
    places_.Advance(counted_, word);
    counted_ = word;
    TextPlace place = places_.Place();
    place.line += lineBase_;
    heldPlaces_.push_back(place);
  }
  if (headReadable)
    heldText_.AppendHead(word, length);
  else
    heldText_.Append({reinterpret_cast<const char*>(word), length});
  held_.push_back(occurrence);
}

std::size_t WholeLister::SplitBlock(std::uint8_t* buffer, std::size_t from, std::size_t n,
                                    bool atEnd, bool& skippingRun, std::uint32_t document) {
  if (batchSize_ != 0 && batchDocument_ != document) TakeBatch();
  batchDocument_ = document;
  // The batch's size and the table's slots held here, where the batch's stores cannot alias
  // them: as members they would be read again after every word. Inlined wherever it is called,
  // else its count lives in memory, a store and a load in every word's path.
  std::size_t batched = batchSize_;
  DistinctWords::SlotHint hint = words_.Hint();
  const std::size_t capacity = batchCapacity_;
  auto flush = [&] {
    batchSize_ = batched;
    TakeBatch();
    batched = 0;
    hint = words_.Hint();
  };
  auto take = [&](std::size_t start, std::size_t length, bool chunked)
      __attribute__((always_inline)) {
    lexicon::HashedWord word;
    chunked = chunked || lexicon::IsAsciiWord(buffer + start, length);
    lexicon::HashWord(rule_, buffer + start, length, chunked, word);
    batch_.Put(batched, word);
    hint.Prefetch(word.hash);
    if (++batched == capacity) flush();
    return true;
  };
  std::size_t carried;
  if (rule_.kind != engine::WordRuleKind::Bytes && plainWindows_) {
    auto plain = [&](std::size_t at) {
      lexicon::PlainBatch batch{&batch_, batched, hint};
      at = lexicon::SplitPlainWindows({reinterpret_cast<const char*>(buffer), n}, from, at,
                                      rule_.kind == engine::WordRuleKind::Unicode, atEnd, batch);
      batched = batch.size;
      if (batched >= capacity) flush();
      return at;
    };
    carried = SplitInnerPlain(buffer, from, n, atEnd, skippingRun, plain, take);
  } else if (rule_.kind != engine::WordRuleKind::Bytes) {
    carried = SplitInnerWords(rule_, buffer, from, n, atEnd, skippingRun, take);
  } else {
    const bool chunked = ChunkedCase(rule_);
    carried = SplitWords(
        rule_, buffer, from, n, atEnd, skippingRun,
        [&](std::size_t start, std::size_t length) { return take(start, length, chunked); });
  }
  batchSize_ = batched;
  return carried;
}

// Where the window splitter may stop, at or after from and before limit: after an ASCII byte
// that is no letter and no apostrophe, which no word runs across and no word after reads.
std::size_t AfterSeparator(const std::uint8_t* text, std::size_t from, std::size_t limit) {
  for (std::size_t at = from; at < limit; ++at)
    if (text[at] < 0x80 && !engine::IsAsciiLetter(text[at]) && text[at] != '\'') return at + 1;
  return limit;
}

template <typename Plain, typename Take>
std::size_t WholeLister::SplitInnerPlain(const std::uint8_t* buffer, std::size_t from,
                                         std::size_t n, bool atEnd, bool& skippingRun, Plain& plain,
                                         Take& take) {
  const std::size_t safe = atEnd ? n : (n > InnerLookahead ? n - InnerLookahead : 0);
  auto takeWhole = [&](std::size_t start, std::size_t length, bool ascii) {
    return take(start, engine::RecordedWordLength(length), ascii);
  };
  std::size_t at = from;
  for (;;) {
    std::size_t stopped = plain(at);
    if (atEnd && stopped == n) return n;
    if (stopped != at && (atEnd || stopped + 2 * Window <= n)) {
      at = stopped;  // the batch was full, or it stops here again at once
      continue;
    }
    // A window with a character the rule must read, a long word, or the block's last windows.
    std::size_t to = AfterSeparator(buffer, stopped + 2 * Window, safe);
    if (to >= safe) return SplitInnerWords(rule_, buffer, stopped, n, atEnd, skippingRun, take);
    engine::ForEachInnerWord(rule_, {reinterpret_cast<const char*>(buffer), to}, stopped, to,
                             takeWhole);
    at = to;
  }
}

void WholeLister::ListDocument(std::uint32_t document) {
  const std::string& name = documents_[document];
  platform::InputStream input;
  if (!platform::OpenInput(input, name)) {
    complain_({name, input.error, {}});
    result_.trouble = true;
    return;
  }
  lineBase_ = 0;
  markup::Mode mode = DocumentMode(listing_, name);
  // Parts are cut at line ends, which no word and no address crosses; the other filters read
  // a document whole.
  textParts_ = mode == markup::Mode::Text;
  if (listing_.threads > 1 && (mode == markup::Mode::None || textParts_))
    ListInParts(document, input);
  else
    ListStream(document, input, 0);
  platform::CloseInput(input);
}

void WholeLister::ListStream(std::uint32_t document, platform::InputStream& input,
                             std::size_t carried) {
  const std::string& name = documents_[document];
  places_ = PlaceCounter(listing_.countCharacters, listing_.form == OutputForm::Gnu);
  markup::Mode mode = DocumentMode(listing_, name);
  if (mode == markup::Mode::None)
    ListPlainDocument(input, document, carried);
  else if (mode == markup::Mode::Text)
    ListTextDocument(input, document, carried);
  else
    ListMarkupDocument(input, document, mode);
}

std::size_t WholeLister::ReadBlock(platform::InputStream& input, std::uint8_t* into,
                                   std::uint32_t document) {
  long got = platform::ReadInput(input, into, listing_.blockSize);
  if (got >= 0) return static_cast<std::size_t>(got);
  complain_({documents_[document], input.error, {}});
  result_.trouble = true;
  return 0;
}

void WholeLister::SplitRanges(std::uint8_t* buffer, const std::vector<markup::Range>& ranges,
                              std::uint32_t document) {
  bool skippingRun = false;  // a range ends every run in it: nothing is carried
  for (const markup::Range& range : ranges) {
    SplitBlock(buffer, range.start, range.end, true, skippingRun, document);
    if (HeldBytes() > listing_.pendingBudget) {
      TakeBatch();
      Decide();
      if (stopped_) return;
    }
  }
  TakeBatch();
}

// Where a text block is cut: after its last blank near the end; in a token longer than
// CarriedTextLimit, before a run of letters the end cuts, else at the end.
std::size_t TextCut(const std::uint8_t* buffer, std::size_t n, const engine::WordRule& rule) {
  std::size_t floor = n > CarriedTextLimit ? n - CarriedTextLimit : 0;
  for (std::size_t p = n; p > floor; --p)
    if (IsBlankByte(buffer[p - 1])) return p;
  if (floor == 0) return 0;  // no blank yet: all of it waits for the next block
  std::size_t p = n;
  while (p > floor && n - p < engine::WordLengthLimit && engine::IsWordLetter(rule, buffer[p - 1]))
    --p;
  return p > floor && n - p < engine::WordLengthLimit ? p : n;
}

void WholeLister::ListTextDocument(platform::InputStream& input, std::uint32_t document,
                                   std::size_t carried) {
  std::uint8_t* buffer = buffer_.get();
  for (bool atEnd = false; !atEnd && !stopped_;) {
    std::size_t got = ReadBlock(input, buffer + carried, document);
    atEnd = got == 0;
    std::size_t n = carried + got;
    std::memset(buffer + n, 0, WordSlack);
    counted_ = buffer;
    if (!reserved_) ReserveFor(n, FirstBytes::Read);
    std::size_t cut = atEnd ? n : TextCut(buffer, n, rule_);
    std::string_view text(reinterpret_cast<const char*>(buffer), cut);
    SplitRanges(buffer, markup::CheckedRanges(markup::Mode::Text, text), document);
    if (Positions()) places_.Advance(counted_, buffer + cut);
    std::memmove(buffer, buffer + cut, n - cut);
    carried = n - cut;
    if (HeldBytes() > listing_.pendingBudget) Decide();
  }
}

// The filters read a document whole: a fence, a comment or an environment may open anywhere.
void WholeLister::ListMarkupDocument(platform::InputStream& input, std::uint32_t document,
                                     markup::Mode mode) {
  std::vector<std::uint8_t> whole;
  for (;;) {
    std::size_t size = whole.size();
    whole.resize(size + listing_.blockSize);
    std::size_t got = ReadBlock(input, whole.data() + size, document);
    whole.resize(size + got);
    if (got == 0) break;
  }
  std::size_t n = whole.size();
  whole.resize(n + WordSlack, 0);
  counted_ = whole.data();
  if (!reserved_) ReserveFor(n, FirstBytes::Read);
  std::string_view text(reinterpret_cast<const char*>(whole.data()), n);
  SplitRanges(whole.data(), markup::CheckedRanges(mode, text), document);
  if (!stopped_ && HeldBytes() > listing_.pendingBudget) Decide();
}

void WholeLister::ListPlainDocument(platform::InputStream& input, std::uint32_t document,
                                    std::size_t carried) {
  std::uint8_t* buffer = buffer_.get();
  bool skippingRun = false;  // letters of a run past its recorded length go on
  for (bool atEnd = false; !atEnd;) {
    std::size_t got = ReadBlock(input, buffer + carried, document);
    atEnd = got == 0;
    std::size_t n = carried + got;
    std::memset(buffer + n, 0, WordSlack);  // no letter, so no word runs on into it
    counted_ = buffer;
    if (!reserved_) ReserveFor(n, FirstBytes::Read);
    std::size_t p = 0;
    if (skippingRun) {
      if (rule_.kind == engine::WordRuleKind::Bytes)
        while (p < n && engine::IsWordLetter(rule_, buffer[p])) ++p;
      else
        p = engine::WordEnd(rule_, std::string_view(reinterpret_cast<const char*>(buffer), n), 0);
      skippingRun = p == n && !atEnd;
    }
    carried = SplitBlock(buffer, p, n, atEnd, skippingRun, document);
    TakeBatch();
    if (Positions()) places_.Advance(counted_, buffer + carried);
    std::memmove(buffer, buffer + carried, n - carried);
    carried = n - carried;
    if (HeldBytes() > listing_.pendingBudget) Decide();
    if (stopped_) break;
  }
}

// Sets of parts one after another that mostly filled their stores, after which the rest of an
// input is listed as one stream: its words are nearly all new, and parts would list little of
// each at once. Fewer may follow a table emptied: the parts listed with it fill their stores.
constexpr std::size_t FullSetsToStream = 3;

// Words new to the table, waiting aside, that have the threads stop for them to go into the
// table; else they wait until as many parts as there are slots are merged.
constexpr std::size_t FreshWordsToFold = 1024;

// The first parts are listed here, one at a time, so that a small input starts no thread and
// the words every part has are known before the parts are listed at once. Then parts are
// listed by the threads while those before are merged, which reads the table of words only,
// and slots merged read the next parts: the words new to the table wait aside until the
// threads stop for them.
void WholeLister::ListInParts(std::uint32_t document, platform::InputStream& input) {
  if (!carry_) carry_.reset(new std::uint8_t[listing_.partSize]);
  carrySize_ = 0;
  linesListed_ = 0;
  bool atEnd = false, lineGoesOn = false;
  // The first part is read where a stream reads, with no slot of its own: an input within it
  // is listed from there, as one stream.
  PartListing firstPart;
  for (; partsListed_ < SerialLeadParts && !atEnd; ++partsListed_) {
    const bool first = partsListed_ == 0;
    PartListing& part = first ? firstPart : Slot(0).part;
    std::uint8_t* bytes = first ? buffer_.get() : Slot(0).bytes.get();
    if (!FillPart(part, bytes, document, input, atEnd)) {
      lineGoesOn = true;
      break;
    }
    if (atEnd && first) return ListStream(document, input, part.size);  // as with one thread
    if (!reserved_) ReserveFor(listing_.partSize, FirstBytes::Part);
    ListLeadPart(part, bytes, document);
    // The first part's words decided at once: the next ones then pass most of theirs as known,
    // where they would hold every occurrence until the round.
    if (partsListed_ == 0 && !leadDecided_) Decide();
    if (stopped_) return;
  }
  if (!reserved_) ReserveFor(listing_.partSize, FirstBytes::Part);
  std::size_t handed = 0, merged = 0;  // of the parts listed by the threads
  std::size_t full = 0, fullSets = 0, mergedSinceFold = 0;
  bool mostlyNew = false;
  bool more = !atEnd && !lineGoesOn;
  if (more && !leadDecided_) Decide();  // the words of the first parts, so that parts hold few
  leadDecided_ = leadDecided_ || more;
  if (stopped_) return;
  if (more && !pool_)
    pool_ = std::make_unique<PartPool>(std::min(PartWidth(), listing_.threads), SlotCount(), rule_,
                                       words_);
  // Its first slots only for parts that are merged: an input within the lead parts never
  // touches them, and their pages cost a small input more than its own words do.
  if (more && freshWords_.Count() == 0) freshWords_.Clear();
  if (more) pool_->Begin(Style(), linesListed_);
  for (;;) {
    for (; more && handed - merged < SlotCount(); ++handed, ++partsListed_) {
      PartSlot& slot = Slot(handed);
      if (!FillPart(slot.part, slot.bytes.get(), document, input, atEnd)) {
        lineGoesOn = true;
        more = false;
        break;
      }
      slot.part.tableGeneration = tableGeneration_;
      slot.number = pool_->Hand(slot.part);
      more = !atEnd;
    }
    if (merged == handed) break;
    PartSlot& slot = Slot(merged++);
    pool_->WaitListed(slot.number);
    full += MergePart(slot.part, document);
    linesListed_ += slot.part.lines;
    if (merged % PartWidth() == 0) {
      fullSets = full * 2 > PartWidth() ? fullSets + 1 : 0;
      full = 0;
      mostlyNew = mostlyNew || fullSets == FullSetsToStream;
      more = more && !mostlyNew;
    }
    if (stopped_) {
      pool_->WaitAll();
      return;
    }
    ++mergedSinceFold;
    if (freshWords_.Count() >= FreshWordsToFold ||
        (freshWords_.Count() != 0 && mergedSinceFold >= SlotCount())) {
      AfterPartsListed();
      mergedSinceFold = 0;
      if (stopped_) return;
    }
  }
  AfterPartsListed();
  if (stopped_) return;
  if (lineGoesOn || (mostlyNew && !atEnd)) {
    // A line longer than a part, or words nearly all new, which parts would hold more of than
    // they can: the rest of the input as one stream, from its start.
    std::memcpy(buffer_.get(), carry_.get(), carrySize_);
    lineBase_ = linesListed_;
    return ListStream(document, input, carrySize_);
  }
}

void WholeLister::ListLeadPart(PartListing& part, std::uint8_t* bytes, std::uint32_t document) {
  places_ = PlaceCounter(listing_.countCharacters, listing_.form == OutputForm::Gnu);
  counted_ = bytes;
  lineBase_ = linesListed_;
  if (textParts_) {
    std::string_view text(reinterpret_cast<const char*>(bytes), part.size);
    SplitRanges(bytes, markup::CheckedRanges(markup::Mode::Text, text), document);
  } else {
    bool skippingRun = false;  // a part ends at a line end: nothing is carried
    SplitBlock(bytes, 0, part.size, true, skippingRun, document);
    TakeBatch();
  }
  if (Positions()) linesListed_ += CountLineEnds(bytes, part.size);
  if (HeldBytes() > listing_.pendingBudget && !stopped_) Decide();
}

// The parts listed: the table may change again.
void WholeLister::AfterPartsListed() {
  if (pool_) pool_->WaitAll();
  for (std::uint32_t id = 0; id < freshWords_.Count(); ++id) {
    ChunkedText text = freshWords_.ChunksOf(id);
    bool isNew = false;
    words_.Intern(text, HashText(text), isNew);
  }
  if (freshWords_.Count()) freshWords_.Clear();
  if (HeldBytes() > listing_.pendingBudget && !stopped_) Decide();
}

PartSlot& WholeLister::Slot(std::size_t part) {
  std::size_t k = part % SlotCount();
  if (slots_.size() <= k) {
    slots_.reserve(SlotCount());  // never moved: the threads hold their parts
    PartSlot& slot = slots_.emplace_back();
    slot.bytes.reset(new std::uint8_t[listing_.partSize + WordSlack]);
    ReservePart(slot.part);
  }
  return slots_[k];
}

bool WholeLister::FillPart(PartListing& part, std::uint8_t* bytes, std::uint32_t document,
                           platform::InputStream& input, bool& atEnd) {
  const std::string& name = documents_[document];
  const std::size_t size = listing_.partSize;
  std::memcpy(bytes, carry_.get(), carrySize_);
  std::size_t n = carrySize_;
  carrySize_ = 0;
  while (n < size && !atEnd) {
    long got = platform::ReadInput(input, bytes + n, size - n);
    if (got < 0) {
      complain_({name, input.error, {}});
      result_.trouble = true;
      got = 0;
    }
    atEnd = got == 0;
    n += static_cast<std::size_t>(got);
  }
  std::size_t cut = n;
  if (!atEnd) {
    const void* lineEnd = memrchr(bytes, '\n', n);
    if (!lineEnd) {
      std::memcpy(carry_.get(), bytes, n);
      carrySize_ = n;
      return false;
    }
    cut = static_cast<std::size_t>(static_cast<const std::uint8_t*>(lineEnd) - bytes) + 1;
  }
  std::memcpy(carry_.get(), bytes + cut, n - cut);
  carrySize_ = n - cut;
  std::memset(bytes + cut, 0, WordSlack);
  part.text = bytes;
  part.size = cut;
  part.from = 0;
  part.places = PlaceCounter(listing_.countCharacters, listing_.form == OutputForm::Gnu);
  part.shownName = ShownName(name);
  part.lines = part.linesTaken = 0;
  return true;
}

// Takes a listed part's held occurrences in, its own words as the listing's (those the table
// lacks as fresh words, numbered after its own); a part whose listing stopped with its store
// full is listed on from there once its occurrences are in.
bool WholeLister::MergePart(PartListing& part, std::uint32_t document) {
  const bool full = part.stoppedAt != part.size;
  for (;;) {
    auto freshBase = static_cast<std::uint32_t>(words_.Count());
    partIds_.resize(part.words.Count());
    for (std::uint32_t id = 0; id < partIds_.size(); ++id) {
      ChunkedText text = part.words.ChunksOf(id);
      partIds_[id] = ListingId(text, HashText(text), freshBase);
    }
    // Listed with a table emptied since: its words are found again by their texts.
    bool stale = part.tableGeneration != tableGeneration_;
    for (std::size_t k = 0; k < part.held.size(); ++k) {
      const PartListing::Occurrence& occurrence = part.held[k];
      if (occurrence.word == LinesWritten) {
        TakeLines(std::string_view(part.written).substr(occurrence.start, occurrence.length),
                  document);
        continue;
      }
      std::uint32_t id = occurrence.word;
      if (id & LocalWord) {
        id = partIds_[id & ~LocalWord];
      } else if (stale) {
        const std::uint8_t* word = part.text + occurrence.start;
        ChunkedText text = lexicon::TextOfWord(rule_, word, occurrence.length, ChunkedCase(rule_));
        id = ListingId(text, HashText(text), freshBase);
      }
      if (id < freshBase && words_.StatusOf(id) == WordStatus::Known) continue;
      held_.push_back(
          {id, document, static_cast<std::uint32_t>(heldText_.Size()), occurrence.length});
      heldText_.Append(
          {reinterpret_cast<const char*>(part.text + occurrence.start), occurrence.length});
      if (Positions()) {
        heldPlaces_.push_back(part.heldPlaces[k]);
      }
    }
    if (HeldBytes() > listing_.pendingBudget) AfterPartsListed();
    if (!stopped_ && TableFull(listing_.partHeldCapacity)) ForgetWords();
    if (stopped_ || part.stoppedAt == part.size) break;
    part.from = part.stoppedAt;
    part.tableGeneration = tableGeneration_;
    ListPart(rule_, words_, Style(), part);
  }
  return full;
}

std::uint32_t WholeLister::ListingId(const ChunkedText& text, std::uint64_t hash,
                                     std::uint32_t freshBase) {
  std::uint32_t word = words_.Find(text, hash);
  if (word != NoWord) return word;
  bool isNew = false;
  word = freshBase + freshWords_.Intern(text, hash, isNew);
  if (isNew) newWords_.push_back(word);
  return word;
}

// A round's lookups take a key and an entry of the sorted order for each new word.
constexpr std::size_t RoundBytesPerWord =
    sizeof(std::string_view) + sizeof(std::pair<std::uint64_t, std::uint32_t>);

bool WholeLister::TableFull(std::size_t more) const {
  std::size_t chunks = more * lexicon::TextChunks;
  std::size_t fresh = freshWords_.Count();
  std::size_t bytes = words_.BytesWith(fresh + more, freshWords_.ChunkCount() + chunks) +
                      freshWords_.BytesWith(more, chunks) +
                      (newWords_.size() + more) * RoundBytesPerWord;
  return bytes > listing_.tableBudget;
}

void WholeLister::ForgetWords() {
  AfterPartsListed();  // the parts listed with the table done, and the fresh words in it
  if (!stopped_) Decide();
  if (stopped_) return;
  words_.Clear();
  ++tableGeneration_;
}

// One round: the new words looked up in ascending order, then every held occurrence of an
// unknown word written in the order it was met.
void WholeLister::Decide() {
  ++result_.rounds;
  lexicon::SortByText(words_, newWords_);
  std::vector<std::string_view> keys;
  keys.reserve(newWords_.size());
  for (std::uint32_t id : newWords_) keys.push_back(words_.Text(id));
  std::vector<bool> known;
  if (platform::Outcome failure = dictionaries_.LookUp(keys, known)) return Stop(*failure);
  for (std::size_t i = 0; i < newWords_.size(); ++i)
    words_.SetStatus(newWords_[i], known[i] ? WordStatus::Known : WordStatus::Unknown);
  std::string& out = written_;
  out.clear();
  // The default form's line is the word alone, most of what a large input writes.
  const bool bare = listing_.form == OutputForm::Words && !listing_.suggest;
  for (std::size_t k = 0; k < held_.size(); ++k) {
    const HeldOccurrence& occurrence = held_[k];
    if (occurrence.word == LinesWritten) {
      out.append(heldText_.View(occurrence.textStart, occurrence.length));
    } else if (words_.Status(occurrence.word) != WordStatus::Unknown) {
      continue;
    } else if (bare) {
      result_.anyUnknown = true;
      out.append(heldText_.Data() + occurrence.textStart, occurrence.length);
      out += '\n';
    } else if (!AppendHeld(out, k)) {
      return;
    }
    if (out.size() >= platform::OutputBufferSize) {
      Write(out);
      out.clear();
    }
  }
  Write(out);
  newWords_.clear();
  held_.clear();
  heldPlaces_.clear();
  heldText_.Clear();
}

// The held occurrence's line with its suggestions; false when they failed (written what was).
bool WholeLister::AppendHeld(std::string& out, std::size_t k) {
  const HeldOccurrence& occurrence = held_[k];
  result_.anyUnknown = true;
  std::string_view word = heldText_.View(occurrence.textStart, occurrence.length);
  std::string suggestions;
  if (listing_.suggest) {
    platform::Result<std::string> suggested = listing_.suggest(word);
    if (!suggested) {
      Write(out);
      Stop(suggested.Error());
      return false;
    }
    suggestions = std::move(*suggested);
  }
  AppendOccurrence(out, listing_.form, ShownName(documents_[occurrence.document]),
                   Positions() ? heldPlaces_[k] : TextPlace{}, word, suggestions);
  return true;
}

// Lines a part wrote: out at once when nothing is held before them.
void WholeLister::TakeLines(std::string_view lines, std::uint32_t document) {
  result_.anyUnknown = true;
  if (held_.empty()) return Write(lines);
  held_.push_back({LinesWritten, document, static_cast<std::uint32_t>(heldText_.Size()),
                   static_cast<std::uint16_t>(lines.size())});
  heldText_.Append(lines);
  if (Positions()) heldPlaces_.emplace_back();
}

}  // namespace

markup::Mode DocumentMode(const WholeListing& listing, std::string_view document) {
  if (listing.markup) return *listing.markup;
  if (document == platform::StandardInputName) return markup::Mode::Text;
  return markup::ModeForFileName(document);
}

ListingResult ListWholeInputs(const std::vector<std::string>& documents,
                              const WholeListing& listing, lexicon::DictionarySet& dictionaries,
                              const Complaint& complain) {
  WholeLister lister(documents, listing, dictionaries, complain);
  return lister.Run();
}

}  // namespace tools
