// The program's own file, read through the kernel's link to it.
#include "platform/program_location.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string ProgramDirectory() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return program.parent_path().string();
}

bool LiesWithin(const std::string& folder, const std::string& root) {
  if (folder.empty() || root.empty()) return false;
  std::error_code error;
  fs::path inner = fs::weakly_canonical(folder, error);
  if (error) return false;
  fs::path outer = fs::weakly_canonical(root, error);
  if (error) return false;
  // Compared by whole names, so /a/build2 does not lie within /a/build.
  auto innerName = inner.begin(), outerName = outer.begin();
  for (; outerName != outer.end(); ++outerName, ++innerName) {
    if (outerName->empty()) continue;  // the empty last name of a path ending in a slash
    if (innerName == inner.end() || *innerName != *outerName) return false;
  }
  return true;
}

}  // namespace platform
