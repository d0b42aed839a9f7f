// Standard output and standard error: stdio before the screen, the backend while it runs.
#include "platform/posix/standard_streams.h"

#include <cstdio>

#include "platform/pc/backend.h"

namespace platform {

bool PrintToStandardOutput(std::string_view text) {
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

void PrintToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool StandardOutputIsTerminal() {
  return ActiveBackend().StandardOutputIsTerminal();
}

bool WriteStandardOutput(std::string_view bytes) {
  return ActiveBackend().WriteStandardOutput(bytes);
}

}  // namespace platform
