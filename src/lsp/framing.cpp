// Reading headers and bodies as they arrive.
#include "lsp/framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lsp {
namespace {

// Cuts a byte stream into frames: Feed appends to one buffer, and Next either looks for the end of
// a header block or waits until the body it announced is complete. taken_ marks how far the buffer
// is used up, and inBody_ tells which of the two states holds between calls. A header that cannot
// be used is returned as a frame with a fault, so the caller can report it and go on reading.
constexpr std::string_view HeaderEnd = "\r\n\r\n";
constexpr std::string_view LengthField = "content-length";

// Only a is lowered, so b has to be lower case already, as LengthField is.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The Content-Length of a header block; false when it has none or not a number.
bool ContentLength(std::string_view block, std::size_t& length) {
  bool found = false;
  while (!block.empty()) {
    std::size_t end = block.find("\r\n");
    std::string_view line = block.substr(0, end);
    // The last line has no CR LF, because TakeHeader cuts the block before it; npos + 2 would wrap
    // round to 1.
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + 2);
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos ||
        !SameLetters(Trimmed(line.substr(0, colon)), LengthField))
      continue;
    std::string_view value = Trimmed(line.substr(colon + 1));
    auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // The whole value must be one number: "12x" stops at the x, and an empty or overflowing value
    // sets error.
    if (error != std::errc() || stop != value.data() + value.size()) return false;
    found = true;
  }
  return found;
}

}  // namespace

void FrameReader::Feed(std::string_view bytes) {
  // The rest of an oversized body is dropped here, before it takes any room in the buffer.
  if (skipping_ > 0) {
    std::size_t dropped = std::min(skipping_, bytes.size());
    skipping_ -= dropped;
    bytes.remove_prefix(dropped);
  }
  buffer_.erase(0, taken_);
  taken_ = 0;
  if (buffer_.empty() && buffer_.capacity() > HeaderBlockLimit) std::string().swap(buffer_);
  buffer_.append(bytes);
}

bool FrameReader::TakeHeader(Frame& frame) {
  std::string_view rest = std::string_view(buffer_).substr(taken_);
  std::size_t end = rest.find(HeaderEnd);
  if (end == std::string_view::npos) {
    if (rest.size() <= HeaderBlockLimit) return false;
    frame = {{}, "a header block longer than " + std::to_string(HeaderBlockLimit) + " bytes"};
    taken_ = buffer_.size();
    return true;
  }
  // The header counts as taken before it is judged, so after a fault reading resumes behind its
  // empty line.
  taken_ += end + HeaderEnd.size();
  std::size_t length = 0;
  if (!ContentLength(rest.substr(0, end), length)) {
    frame = {{}, "a header without a valid Content-Length"};
    return true;
  }
  if (length > MessageLimit) {
    frame = {{}, "a message longer than " + std::to_string(MessageLimit) + " bytes"};
    // With 100 bytes of the body already buffered, those are passed over now and length - 100 are
    // left for Feed to drop.
    std::size_t present = std::min(length, buffer_.size() - taken_);
    taken_ += present;
    skipping_ = length - present;
    return true;
  }
  bodyBytes_ = length;
  inBody_ = true;
  buffer_.reserve(taken_ + length);  // a large body arrives without the buffer doubling
  return false;
}

bool FrameReader::Next(Frame& frame) {
  if (skipping_ > 0) return false;
  if (taken_ == buffer_.size()) {  // the frame before is done with: a large body's bytes go
    taken_ = 0;
    if (buffer_.capacity() > HeaderBlockLimit)
      std::string().swap(buffer_);
    else
      buffer_.clear();
  }
  // TakeHeader returns true just for a fault; after false, inBody_ tells a header that was read
  // from one still incomplete.
  if (!inBody_ && TakeHeader(frame)) return true;
  if (!inBody_ || buffer_.size() - taken_ < bodyBytes_) return false;
  frame = {std::string_view(buffer_).substr(taken_, bodyBytes_), {}};
  taken_ += bodyBytes_;
  inBody_ = false;
  return true;
}

std::string FrameHeader(std::size_t bodyBytes) {
  return "Content-Length: " + std::to_string(bodyBytes) + "\r\n\r\n";
}

}  // namespace lsp
