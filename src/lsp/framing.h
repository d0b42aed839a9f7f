// The base protocol's framing: each message is a header block ("Content-Length: N", other
// fields ignored, lines ended by CR LF, an empty line) and N bytes of JSON.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lsp {

constexpr std::size_t HeaderBlockLimit = 64 * 1024;
constexpr std::size_t MessageLimit = std::size_t{1} << 30;

// Cuts a byte stream into message bodies, whatever pieces the bytes come in.
class FrameReader {
 public:
  void Feed(std::string_view bytes);

  struct Frame {
    std::string_view body;  // valid until the next Feed or Next
    std::string fault;      // a header that frames no message: why; the body is empty then
  };
  // The next complete message or fault; false when more bytes are needed.
  bool Next(Frame& frame);

 private:
  bool TakeHeader(Frame& frame);

  std::string buffer_;
  std::size_t taken_ = 0;      // bytes of buffer_ already handed out
  std::size_t bodyBytes_ = 0;  // of the message whose header was read
  bool inBody_ = false;
  std::size_t skipping_ = 0;  // bytes of an oversized message still to drop
};

// The header block for a body.
std::string FrameHeader(std::size_t bodyBytes);

}  // namespace lsp
