// Reading sorted dictionary files forward, a large block at a time.
#include "tools/dictionary_set.h"

#include <cerrno>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "check/document.h"
#include "check/master_dictionary.h"
#include "platform/dos_files.h"

namespace tools {
namespace {

constexpr std::uint8_t Cr = '\r', Lf = '\n';
// A whole compared line, its CR and the LF after it.
constexpr std::size_t LineWindow = check::WordTextCapacity + 2;
constexpr std::size_t PrefixBytes = 8;

// The master dictionary's first place that opens, else its plain name, which then fails to.
std::string MasterDictionaryPath() {
  const check::MasterDictionaryPlaces& places = check::MasterDictionary;
  for (const std::string& place :
       {std::string(check::MasterDictionaryName), places.BuildPath, places.InstalledPath}) {
    platform::InputStream probe;
    if (place.empty() || !platform::OpenInput(probe, place)) continue;
    platform::CloseInput(probe);
    return place;
  }
  return std::string(check::MasterDictionaryName);
}

}  // namespace

bool DictionaryReader::Open(std::string_view name) {
  name_ = name;
  if (!platform::OpenInput(input_, name)) return false;
  if (!input_.seekable) {
    // Each round reads the file again from its start.
    platform::CloseInput(input_);
    input_.error = ESPIPE;
    return false;
  }
  buffer_.reset(new std::uint8_t[DictionaryBlockSize + LineWindow + DictionaryScanWindow]());
  Rewind();
  return true;
}

void DictionaryReader::Rewind() {
  pos_ = end_ = 0;
  readOffset_ = 0;
  atEnd_ = false;
  scanning_ = false;
}

// Drops the bytes before keepFrom and appends the next block; false at the end of the data or
// on a failure.
bool DictionaryReader::Refill(std::size_t keepFrom) {
  if (atEnd_) return false;
  std::memmove(buffer_.get(), buffer_.get() + keepFrom, end_ - keepFrom);
  end_ -= keepFrom;
  pos_ = pos_ >= keepFrom ? pos_ - keepFrom : 0;
  scanFrom_ -= std::min(scanFrom_, keepFrom);
  pendingBase_ -= static_cast<std::ptrdiff_t>(keepFrom);
  long got = platform::ReadInputAt(input_, readOffset_, buffer_.get() + end_,
                                   DictionaryBlockSize + LineWindow - end_);
  if (got <= 0) {
    atEnd_ = true;
    return false;
  }
  readOffset_ += static_cast<std::uint64_t>(got);
  std::uint8_t* fresh = buffer_.get() + end_;
  end_ += static_cast<std::size_t>(got);
  if (auto* stop = static_cast<std::uint8_t*>(std::memchr(fresh, platform::CtrlZ, got))) {
    end_ = static_cast<std::size_t>(stop - buffer_.get());
    atEnd_ = true;
  }
  return true;
}

// At least a line's window of bytes from pos_, or all that is left; false when nothing is.
bool DictionaryReader::LineAvailable() {
  if (end_ - pos_ < LineWindow) Refill(pos_);
  return pos_ < end_;
}

// The line at pos_, on its first 80 bytes, against key (at most 80 bytes): <0, 0 or >0.
int DictionaryReader::CompareLine(std::string_view key) const {
  const std::uint8_t* line = buffer_.get() + pos_;
  std::size_t available = end_ - pos_;
  for (std::size_t i = 0;; ++i) {
    bool lineEnds = i == available || line[i] == Cr;
    if (i == key.size()) return lineEnds || i == check::WordTextCapacity ? 0 : 1;
    if (lineEnds) return -1;
    auto k = static_cast<std::uint8_t>(key[i]);
    if (line[i] != k) return line[i] < k ? -1 : 1;
  }
}

namespace {

// Bit i describes byte i of the 64 at from: a CR, an LF, a byte above the key's first, equal
// to it, not below the key's second.
struct WindowMasks {
  std::uint64_t cr = 0, lf = 0, firstAbove = 0, firstEqual = 0, secondNotBelow = 0;
};

#ifdef __SSE2__
std::uint64_t EqualMask(__m128i bytes, __m128i value) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, value)));
}

WindowMasks MasksOf(const std::uint8_t* from, std::uint8_t first, std::uint8_t second) {
  const __m128i cr = _mm_set1_epi8(char(Cr)), lf = _mm_set1_epi8(char(Lf));
  const __m128i k0 = _mm_set1_epi8(char(first)), k1 = _mm_set1_epi8(char(second));
  WindowMasks m;
  for (int part = 0; part < 4; ++part) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * part));
    int shift = 16 * part;
    std::uint64_t equal = EqualMask(bytes, k0);
    std::uint64_t notBelow = EqualMask(_mm_max_epu8(bytes, k0), bytes);
    m.cr |= EqualMask(bytes, cr) << shift;
    m.lf |= EqualMask(bytes, lf) << shift;
    m.firstEqual |= equal << shift;
    m.firstAbove |= (notBelow & ~equal) << shift;
    m.secondNotBelow |= EqualMask(_mm_max_epu8(bytes, k1), bytes) << shift;
  }
  return m;
}
#else
WindowMasks MasksOf(const std::uint8_t* from, std::uint8_t first, std::uint8_t second) {
  WindowMasks m;
  for (std::size_t i = 0; i < DictionaryScanWindow; ++i) {
    m.cr |= std::uint64_t{from[i] == Cr} << i;
    m.lf |= std::uint64_t{from[i] == Lf} << i;
    m.firstAbove |= std::uint64_t{from[i] > first} << i;
    m.firstEqual |= std::uint64_t{from[i] == first} << i;
    m.secondNotBelow |= std::uint64_t{from[i] >= second} << i;
  }
  return m;
}
#endif

}  // namespace

// The line starts of the next window (after a CR not followed by an LF, or after CR LF) whose
// lines may not be below key: a line whose first byte is below key's, or equal to it with the
// second below key's second, is below key, and so below every later key of the round.
void DictionaryReader::FindLineStarts(std::string_view key) {
  auto first = static_cast<std::uint8_t>(key[0]);
  auto second = key.size() > 1 ? static_cast<std::uint8_t>(key[1]) : std::uint8_t{0};
  WindowMasks m = MasksOf(buffer_.get() + scanFrom_, first, second);
  std::uint64_t afterCr = m.cr << 1 | crBefore_;
  std::uint64_t afterCrLf = (m.lf << 1 | lfBefore_) & (m.cr << 2 | crTwoBefore_);
  std::uint64_t starts = (afterCr & ~m.lf) | afterCrLf;
  std::size_t valid = std::min(DictionaryScanWindow, end_ - scanFrom_);
  if (valid < DictionaryScanWindow) starts &= (std::uint64_t{1} << valid) - 1;
  // The byte after the window's or the data's last one is not at hand: that line may pass.
  std::uint64_t secondFits = m.secondNotBelow >> 1 | std::uint64_t{1} << 63 |
                             std::uint64_t{1} << (valid - 1);
  pending_ = starts & (m.firstAbove | (m.firstEqual & secondFits));
  pendingBase_ = static_cast<std::ptrdiff_t>(scanFrom_);
  crBefore_ = m.cr >> 63;
  lfBefore_ = m.lf >> 63;
  crTwoBefore_ = m.cr >> 62;
  scanFrom_ += valid;
}

// Moves pos_ to the next line's start that may not be below key; false when the data holds
// no more.
bool DictionaryReader::NextLineStart(std::string_view key) {
  if (!scanning_) {
    // The byte at a line's start may be the CR of an empty line, never the LF of a CR LF.
    scanning_ = true;
    scanFrom_ = pos_ + 1;
    pending_ = 0;
    crBefore_ = buffer_[pos_] == Cr;
    lfBefore_ = buffer_[pos_] == Lf;
    crTwoBefore_ = crBefore_ << 1;
  }
  for (;;) {
    if (pending_) {
      pos_ = static_cast<std::size_t>(pendingBase_ + __builtin_ctzll(pending_));
      pending_ &= pending_ - 1;
      return true;
    }
    if (scanFrom_ + DictionaryScanWindow > end_ && !atEnd_) {
      Refill(scanFrom_);
      continue;
    }
    if (scanFrom_ >= end_) return false;
    FindLineStarts(key);
  }
}

namespace {

// The first eight bytes as one number in their string order, missing bytes as zeros.
std::uint64_t Prefix(const char* bytes, std::size_t n) {
  unsigned char eight[PrefixBytes] = {};
  std::memcpy(eight, bytes, std::min(n, PrefixBytes));
  std::uint64_t prefix;
  std::memcpy(&prefix, eight, PrefixBytes);
  return __builtin_bswap64(prefix);
}

}  // namespace

// A line whose first eight bytes, read raw, are below the key's is below the key: where they
// first differ the line holds a byte of its own or its CR, and a CR is below every word byte.
bool DictionaryReader::Has(std::string_view key) {
  const std::uint64_t keyPrefix = Prefix(key.data(), key.size());
  while (LineAvailable()) {
    std::uint64_t linePrefix;
    std::memcpy(&linePrefix, buffer_.get() + pos_, PrefixBytes);
    bool below = end_ - pos_ >= PrefixBytes && __builtin_bswap64(linePrefix) < keyPrefix;
    if (!below) {
      int order = CompareLine(key);
      if (order >= 0) return order == 0;
    }
    if (!NextLineStart(key)) pos_ = end_;
  }
  return false;
}

bool DictionarySet::Open(const std::vector<std::string>& names, std::string& failedName,
                         int& error) {
  readers_.clear();
  std::vector<std::string> chosen = names;
  if (chosen.empty()) chosen.push_back(MasterDictionaryPath());
  for (const std::string& name : chosen) {
    auto reader = std::make_unique<DictionaryReader>();
    if (!reader->Open(name)) {
      failedName = name;
      error = reader->Error();
      return false;
    }
    readers_.push_back(std::move(reader));
  }
  return true;
}

bool DictionarySet::LookUp(const std::vector<std::string_view>& keys, std::vector<bool>& known,
                           std::string& failedName, int& error) {
  known.assign(keys.size(), false);
  for (const PersonalList& list : personal_)
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!known[i] && PersonalListHas(list, keys[i])) known[i] = true;
  for (auto& reader : readers_) {
    reader->Rewind();
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!known[i] && reader->Has(keys[i])) known[i] = true;
    if (reader->Error() != 0) {
      failedName = reader->Name();
      error = reader->Error();
      return false;
    }
  }
  return true;
}

}  // namespace tools
