// Standard output and standard error through stdio, flushed at once.
#include "platform/standard_streams.h"

#include <cstdio>

namespace platform {

bool PrintToStandardOutput(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

void PrintToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
