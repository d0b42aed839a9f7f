// Child programs through the backend, which owns the terminal's modes.
#include "platform/pc/dos_process.h"

#include <cstdlib>

#include "platform/pc/backend.h"

namespace platform {

bool RunProgram(const std::string& path, const std::string& commandLine) {
  return ActiveBackend().RunProgram(path, commandLine);
}

std::string CommandInterpreterPath() {
  const char* shell = std::getenv("SHELL");
  return (shell && *shell == '/') ? shell : "/bin/sh";
}

}  // namespace platform
