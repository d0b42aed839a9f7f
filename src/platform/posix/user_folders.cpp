// The XDG data folder and making folders, on POSIX calls.
#include "platform/posix/user_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/posix/input_stream.h"

namespace platform {
namespace {

// Works from the environment and the file system alone and keeps no state between calls. Making
// and listing folders both finish with a stat helper that follows links, so a link counts as what
// it points to.
constexpr mode_t NewFolderMode = 0777;  // narrowed by the umask

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share";
  return {};
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool MakeFolders(std::string_view folder, std::string& failure) {
  std::string path(folder);
  // Starting at 1 skips the root slash, and going on to path.size() includes the last name: "/a/b"
  // makes "/a" at slash 2 and "/a/b" at slash 4.
  for (std::size_t slash = 1; slash <= path.size(); ++slash) {
    if (slash < path.size() && path[slash] != '/') continue;
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), NewFolderMode) != 0 && errno != EEXIST) {
      failure = SystemReason(errno);
      return false;
    }
  }
  // EEXIST is also what mkdir gives when a plain file has the name, so only this check proves a
  // folder is there. An empty name skips the loop and fails here too.
  if (IsFolder(path)) return true;
  failure = SystemReason(ENOTDIR);
  return false;
}

std::vector<std::string> FilesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  // The owner closes the folder on every return; a null handle is never passed to closedir.
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && IsRegularFile(folder + "/" + name)) names.push_back(name);
  }
  // readdir promises no order; this one is by byte value, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

}  // namespace platform
