// The program's own file, read through the kernel's link to it. Plain POSIX calls: the lister
// links this statically and starts it often, so it stays small and quick.
#include "platform/posix/program_location.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

namespace platform {
namespace {

// The path with every link resolved; empty when it does not exist or cannot be read.
std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

std::string ProgramDirectory() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  std::string program(path, static_cast<std::size_t>(length));
  std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : program.substr(0, slash);
}

bool LiesWithin(const std::string& folder, const std::string& root) {
  if (folder.empty() || root.empty()) return false;
  std::string inner = Resolved(folder), outer = Resolved(root);
  if (inner.empty() || outer.empty()) return false;
  if (outer == "/" || inner == outer) return true;
  // Compared by whole names, so /a/build2 does not lie within /a/build.
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
         inner[outer.size()] == '/';
}

}  // namespace platform
