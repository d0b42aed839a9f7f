// Reading sorted dictionary files forward, a large block at a time.
#include "tools/dictionary_set.h"

#include <cerrno>
#include <cstring>

#include "check/document.h"
#include "check/master_dictionary.h"
#include "platform/dos_files.h"

namespace tools {
namespace {

constexpr std::uint8_t Cr = '\r', Lf = '\n';
// A whole compared line, its CR and the LF after it.
constexpr std::size_t LineWindow = check::WordTextCapacity + 2;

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
  buffer_.reset(new std::uint8_t[DictionaryBlockSize + LineWindow]);
  Rewind();
  return true;
}

void DictionaryReader::Rewind() {
  pos_ = end_ = 0;
  readOffset_ = 0;
  atEnd_ = false;
}

// Keeps the unread bytes and appends the next block; false at the end of the data or on a
// failure.
bool DictionaryReader::Refill() {
  if (atEnd_) return false;
  std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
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
  if (end_ - pos_ < LineWindow) Refill();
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

void DictionaryReader::SkipLine() {
  for (;;) {
    const std::uint8_t* from = buffer_.get() + pos_;
    auto* cr = static_cast<const std::uint8_t*>(std::memchr(from, Cr, end_ - pos_));
    if (cr) {
      pos_ = static_cast<std::size_t>(cr - buffer_.get()) + 1;
      if (pos_ == end_) Refill();
      if (pos_ < end_ && buffer_[pos_] == Lf) ++pos_;
      return;
    }
    pos_ = end_;  // a line longer than the block: on through the next one
    if (!Refill()) return;
  }
}

bool DictionaryReader::Has(std::string_view key) {
  while (LineAvailable()) {
    int order = CompareLine(key);
    if (order >= 0) return order == 0;
    SkipLine();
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
