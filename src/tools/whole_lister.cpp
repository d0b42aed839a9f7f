// Streaming the inputs through the word splitter, the table of distinct words and the rounds of
// dictionary lookups.
#include "tools/whole_lister.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/lexicon/distinct_words.h"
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
using lexicon::TextOf;
using lexicon::WordStatus;

constexpr std::size_t WordSlack = 64;  // zero bytes after the data, for whole-window loads

constexpr std::size_t Window = engine::LetterWindow;  // bytes the splitter classifies at once

// Calls take(start, recorded length) for each run of word letters in [from, n); zero bytes
// follow n. Returns where a run cut by n begins, to be carried into the next block, or n; a
// run cut after its recorded length is taken, and skippingRun set for the rest of it.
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
      take(start, engine::RecordedWordLength(end - start));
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
// character): the rule's own scan, a word near the block's end carried whole into the next.
template <typename Take>
std::size_t SplitInnerWords(const engine::WordRule& rule, const std::uint8_t* text,
                            std::size_t from, std::size_t n, bool atEnd, bool& skippingRun,
                            Take take) {
  std::string_view bytes(reinterpret_cast<const char*>(text), n);
  std::size_t safe = atEnd ? n : (n > InnerLookahead ? n - InnerLookahead : 0);
  if (!atEnd && safe < from) return from;
  std::size_t taken = from;
  for (engine::WordSpan word = engine::detail::FirstWordIn(rule, bytes, from, n); word.start < n;
       word = engine::detail::FirstWordIn(rule, bytes, word.End(), n)) {
    bool mayGoOn = !atEnd && word.End() > safe;
    // A run too long to carry is cut at its recorded length, as the byte rule's is.
    if (mayGoOn && n - word.start < engine::WordLengthLimit) return word.start;
    take(word.start, engine::RecordedWordLength(word.length));
    taken = word.End();
    skippingRun = mayGoOn && taken == n;  // the rest of the run, in the next block
  }
  return atEnd ? n : std::max(safe, taken);
}

// Whether the bytes are all ASCII: then the ASCII and Unicode rules find the byte rule's runs
// of letters and apostrophes, cut at the apostrophes that stand beside no letter.
bool IsAsciiText(const std::uint8_t* text, std::size_t n) {
  constexpr std::uint64_t HighBits = 0x8080808080808080ull;
  std::uint64_t any = 0;
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text + k, 8);
    any |= eight;
  }
  for (; k < n; ++k) any |= text[k];
  return (any & HighBits) == 0;
}

// The words of a run of ASCII letters and apostrophes, by the rules whose apostrophe stands
// only between two letters.
template <typename Take>
void TakeInnerAsciiWords(const std::uint8_t* text, std::size_t start, std::size_t length,
                         Take take) {
  if (!std::memchr(text + start, '\'', length)) return take(start, length);
  std::size_t end = start + length;
  for (std::size_t p = start; p < end;) {
    while (p < end && text[p] == '\'') ++p;
    std::size_t q = p;
    while (q < end && (text[q] != '\'' || (q + 1 < end && text[q + 1] != '\''))) ++q;
    if (q > p) take(p, q - p);
    p = q;
  }
}

// An occurrence whose word is not known to be known, waiting for the round that decides.
// Its place, when the output form shows one, is held beside it.
struct HeldOccurrence {
  std::uint32_t word;
  std::uint32_t document;
  std::uint32_t textStart;
  std::uint16_t length;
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
        buffer_(new std::uint8_t[listing.blockSize + CarriedTextLimit + WordSlack]) {
    dictionaries_.SetElides(rule_.kind != engine::WordRuleKind::Bytes);
  }

  ListingResult Run() {
    for (std::uint32_t d = 0; d < documents_.size() && !stopped_; ++d) ListDocument(d);
    if (!stopped_) Decide();
    return result_;
  }

 private:
  void ListDocument(std::uint32_t document);
  void ListPlainDocument(platform::InputStream& input, std::uint32_t document);
  void ListTextDocument(platform::InputStream& input, std::uint32_t document);
  void ListMarkupDocument(platform::InputStream& input, std::uint32_t document, markup::Mode mode);
  // The words in the ranges of buffer, in order.
  void SplitRanges(std::uint8_t* buffer, const std::vector<markup::Range>& ranges,
                   std::uint32_t document);
  // Reads the next block in after carried bytes; its size, 0 at the end (or on a failure,
  // which is complained of).
  std::size_t ReadBlock(platform::InputStream& input, std::uint8_t* into, std::uint32_t document);
  template <bool Chunked>
  void TakeWord(const std::uint8_t* word, std::size_t length, std::uint32_t document);
  template <bool Chunked>
  std::size_t SplitBlock(std::uint8_t* buffer, std::size_t from, std::size_t n, bool atEnd,
                         bool& skippingRun, std::uint32_t document);
  // An ASCII block under the ASCII or Unicode rule: the byte rule's fast splitter, its runs cut
  // at their outer apostrophes, upper-cased eight letters at a time.
  bool AsciiFastPath(const std::uint8_t* text, std::size_t n) const {
    return rule_.kind != engine::WordRuleKind::Bytes &&
           std::endian::native == std::endian::little && IsAsciiText(text, n);
  }
  std::size_t SplitAsciiBlock(std::uint8_t* buffer, std::size_t from, std::size_t n, bool atEnd,
                              bool& skippingRun, std::uint32_t document) {
    auto take = [&](std::size_t start, std::size_t length) {
      TakeInnerAsciiWords(buffer, start, length, [&](std::size_t word, std::size_t size) {
        TakeWord<true>(buffer + word, size, document);
      });
    };
    return SplitWords(engine::ByteWordRule, buffer, from, n, atEnd, skippingRun, take);
  }
  void TakeBatch();
  void LookUpWord(const std::uint8_t* word, std::size_t length, std::uint32_t document,
                  const ChunkedText& text, std::uint64_t hash);
  void Decide();
  // A dictionary failed: nothing more can be decided.
  void Stop(const platform::Failure& failure) {
    complain_(failure);
    result_.trouble = true;
    stopped_ = true;
  }
  void ReserveFor(std::size_t bytes);
  bool Positions() const { return listing_.form != OutputForm::Words; }
  void Write(std::string_view lines) const {
    if (listing_.write)
      listing_.write(lines);
    else
      platform::WriteOutput(lines);
  }
  std::size_t HeldBytes() const {
    return held_.size() * sizeof(HeldOccurrence) + heldPlaces_.size() * sizeof(TextPlace) +
           heldText_.size() + newWords_.size() * sizeof(std::uint32_t);
  }

  const std::vector<std::string>& documents_;
  const WholeListing& listing_;
  const engine::WordRule& rule_;
  lexicon::DictionarySet& dictionaries_;
  const Complaint& complain_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  DistinctWords words_;
  struct BatchedWord {
    const std::uint8_t* word;
    std::size_t length;
    std::uint32_t document;
    ChunkedText text;
    std::uint64_t hash;
  };
  BatchedWord batch_[BatchCapacity];
  std::size_t batchSize_ = 0;
  std::vector<std::uint32_t> newWords_;  // met since the last round
  std::vector<HeldOccurrence> held_;
  std::vector<TextPlace> heldPlaces_;  // beside held_, in the forms that show places
  std::string heldText_;
  PlaceCounter places_{false};
  const std::uint8_t* counted_ = nullptr;  // how far places_ has taken the buffer in
  ListingResult result_;
  bool stopped_ = false;  // a dictionary failed: nothing more can be decided
  bool reserved_ = false;
};

// Sizes the stores to the first block's bytes, which bound its words: a vector grown by doubling
// moves into fresh memory each time, and each fresh page costs a fault, where room reserved and
// never used costs none.
void WholeLister::ReserveFor(std::size_t bytes) {
  reserved_ = true;
  std::size_t words = bytes / 2 + 1;  // a letter and a byte after it, at the least
  words_.SizeFor(bytes);
  words_.Reserve(words, words + bytes / ChunkBytes);
  newWords_.reserve(words);
  held_.reserve(std::min(words, listing_.pendingBudget / sizeof(HeldOccurrence) + 1));
  heldText_.reserve(std::min(bytes, listing_.pendingBudget) + 1);
  if (Positions())
    heldPlaces_.reserve(std::min(words, listing_.pendingBudget / sizeof(TextPlace) + 1));
}

// The words of a batch are hashed and their slots asked for first, so that the table's
// memory is on its way while the words before are looked up.
template <bool Chunked>
void WholeLister::TakeWord(const std::uint8_t* word, std::size_t length, std::uint32_t document) {
  BatchedWord& batched = batch_[batchSize_++];
  batched.word = word;
  batched.length = length;
  batched.document = document;
  batched.text = TextOf<Chunked>(rule_, word, length);
  batched.hash = HashText(batched.text);
  words_.Prefetch(batched.hash);
  if (batchSize_ == BatchCapacity) TakeBatch();
}

void WholeLister::TakeBatch() {
  for (std::size_t k = 0; k < batchSize_; ++k) {
    const BatchedWord& batched = batch_[k];
    LookUpWord(batched.word, batched.length, batched.document, batched.text, batched.hash);
  }
  batchSize_ = 0;
}

void WholeLister::LookUpWord(const std::uint8_t* word, std::size_t length, std::uint32_t document,
                             const ChunkedText& text, std::uint64_t hash) {
  bool isNew = false;
  std::uint32_t id = words_.Intern(text, hash, isNew);
  if (!isNew && words_.Status(id) == WordStatus::Known) return;
  if (isNew) newWords_.push_back(id);
  HeldOccurrence occurrence{id, document, static_cast<std::uint32_t>(heldText_.size()),
                            static_cast<std::uint16_t>(length)};
  if (Positions()) {
    places_.Advance(counted_, word);
    counted_ = word;
    heldPlaces_.push_back(places_.Place());
  }
  heldText_.append(reinterpret_cast<const char*>(word), length);
  held_.push_back(occurrence);
}

template <bool Chunked>
std::size_t WholeLister::SplitBlock(std::uint8_t* buffer, std::size_t from, std::size_t n,
                                    bool atEnd, bool& skippingRun, std::uint32_t document) {
  auto take = [&](std::size_t start, std::size_t length) {
    TakeWord<Chunked>(buffer + start, length, document);
  };
  if (rule_.kind != engine::WordRuleKind::Bytes)
    return SplitInnerWords(rule_, buffer, from, n, atEnd, skippingRun, take);
  return SplitWords(rule_, buffer, from, n, atEnd, skippingRun, take);
}

void WholeLister::ListDocument(std::uint32_t document) {
  const std::string& name = documents_[document];
  platform::InputStream input;
  if (!platform::OpenInput(input, name)) {
    complain_({name, input.error, {}});
    result_.trouble = true;
    return;
  }
  places_ = PlaceCounter(listing_.countCharacters, listing_.form == OutputForm::Gnu);
  markup::Mode mode = DocumentMode(listing_, name);
  if (mode == markup::Mode::None)
    ListPlainDocument(input, document);
  else if (mode == markup::Mode::Text)
    ListTextDocument(input, document);
  else
    ListMarkupDocument(input, document, mode);
  platform::CloseInput(input);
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
    if (ChunkedCase(rule_))
      SplitBlock<true>(buffer, range.start, range.end, true, skippingRun, document);
    else
      SplitBlock<false>(buffer, range.start, range.end, true, skippingRun, document);
    if (HeldBytes() > listing_.pendingBudget) {
      TakeBatch();
      Decide();
      if (stopped_) return;
    }
  }
  TakeBatch();
}

bool IsBlankByte(std::uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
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

void WholeLister::ListTextDocument(platform::InputStream& input, std::uint32_t document) {
  std::uint8_t* buffer = buffer_.get();
  std::size_t carried = 0;
  for (bool atEnd = false; !atEnd && !stopped_;) {
    std::size_t got = ReadBlock(input, buffer + carried, document);
    atEnd = got == 0;
    std::size_t n = carried + got;
    std::memset(buffer + n, 0, WordSlack);
    counted_ = buffer;
    if (!reserved_) ReserveFor(n);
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
  if (!reserved_) ReserveFor(n);
  std::string_view text(reinterpret_cast<const char*>(whole.data()), n);
  SplitRanges(whole.data(), markup::CheckedRanges(mode, text), document);
  if (!stopped_ && HeldBytes() > listing_.pendingBudget) Decide();
}

void WholeLister::ListPlainDocument(platform::InputStream& input, std::uint32_t document) {
  std::uint8_t* buffer = buffer_.get();
  std::size_t carried = 0;   // the start of a word cut by the block's end
  bool skippingRun = false;  // letters of a run past its recorded length go on
  for (bool atEnd = false; !atEnd;) {
    std::size_t got = ReadBlock(input, buffer + carried, document);
    atEnd = got == 0;
    std::size_t n = carried + got;
    std::memset(buffer + n, 0, WordSlack);  // no letter, so no word runs on into it
    counted_ = buffer;
    if (!reserved_) ReserveFor(n);
    std::size_t p = 0;
    if (skippingRun) {
      if (rule_.kind == engine::WordRuleKind::Bytes)
        while (p < n && engine::IsWordLetter(rule_, buffer[p])) ++p;
      else
        p = engine::WordEnd(rule_, std::string_view(reinterpret_cast<const char*>(buffer), n), 0);
      skippingRun = p == n && !atEnd;
    }
    if (AsciiFastPath(buffer + p, n - p))
      carried = SplitAsciiBlock(buffer, p, n, atEnd, skippingRun, document);
    else if (ChunkedCase(rule_))
      carried = SplitBlock<true>(buffer, p, n, atEnd, skippingRun, document);
    else
      carried = SplitBlock<false>(buffer, p, n, atEnd, skippingRun, document);
    TakeBatch();
    if (Positions()) places_.Advance(counted_, buffer + carried);
    std::memmove(buffer, buffer + carried, n - carried);
    carried = n - carried;
    if (HeldBytes() > listing_.pendingBudget) Decide();
    if (stopped_) break;
  }
}

// One round: the new words looked up in ascending order, then every held occurrence of an
// unknown word written in the order it was met.
void WholeLister::Decide() {
  lexicon::SortByText(words_, newWords_);
  std::vector<std::string_view> keys;
  keys.reserve(newWords_.size());
  for (std::uint32_t id : newWords_) keys.push_back(words_.Text(id));
  std::vector<bool> known;
  if (platform::Outcome failure = dictionaries_.LookUp(keys, known)) return Stop(*failure);
  for (std::size_t i = 0; i < newWords_.size(); ++i)
    words_.Status(newWords_[i]) = known[i] ? WordStatus::Known : WordStatus::Unknown;
  std::string out;
  for (std::size_t k = 0; k < held_.size(); ++k) {
    const HeldOccurrence& occurrence = held_[k];
    if (words_.Status(occurrence.word) != WordStatus::Unknown) continue;
    result_.anyUnknown = true;
    std::string_view word =
        std::string_view(heldText_).substr(occurrence.textStart, occurrence.length);
    std::string suggestions;
    if (listing_.suggest) {
      platform::Result<std::string> suggested = listing_.suggest(word);
      if (!suggested) {
        Write(out);
        return Stop(suggested.Error());
      }
      suggestions = std::move(*suggested);
    }
    AppendOccurrence(out, listing_.form, ShownName(documents_[occurrence.document]),
                     Positions() ? heldPlaces_[k] : TextPlace{}, word, suggestions);
    if (out.size() >= platform::OutputBufferSize) {
      Write(out);
      out.clear();
    }
  }
  Write(out);
  newWords_.clear();
  held_.clear();
  heldPlaces_.clear();
  heldText_.clear();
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
