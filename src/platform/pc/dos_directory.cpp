// The current directory on POSIX.
#include "platform/pc/dos_directory.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/pc/dos_errors.h"

namespace platform {

// Wraps getcwd and chdir: a failed lookup ends the program through RuntimeError, while a failed
// change is only a false result.
std::string GetCurrentDir() {
  std::vector<char> path(4096);
  // ERANGE means the path did not fit: 4096 bytes become 8192, then 16384.
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) RuntimeError(DosErrorFromErrno(errno), "GetCurrentDir");
    path.resize(path.size() * 2);
  }
  return path.data();
}

bool ChangeDir(std::string_view path) {
  std::string target(path);
  return !target.empty() && ::chdir(target.c_str()) == 0;
}

}  // namespace platform
