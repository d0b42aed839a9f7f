// Block readers of a text file: the bytes ReadByte would give, a block at a time.
#include "platform/posix/text_blocks.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::size_t ReadTextBytes(TextFile& file, std::uint8_t* into, std::size_t limit) {
  std::size_t stored = 0;
  while (stored < limit && (file.pos < file.end || RefillTextBuffer(file))) {
    const std::uint8_t* from = file.buffer.get() + file.pos;
    std::size_t n = std::min(file.end - file.pos, limit - stored);
    auto* z = static_cast<const std::uint8_t*>(std::memchr(from, CtrlZ, n));
    std::size_t take = z ? static_cast<std::size_t>(z - from) : n;
    std::memcpy(into + stored, from, take);
    stored += take;
    file.pos += take;
    if (z) break;
  }
  return stored;
}

}  // namespace platform
