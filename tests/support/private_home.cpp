// Every test program runs with a home and data folder of its own, so that the user's personal
// list or indexes never change what a test sees, and a test never leaves files in them.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {
namespace {

class PrivateHome {
 public:
  PrivateHome() {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::string("/tmp") : temporary.string()) + "/ww-home-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    owner_ = ::getpid();
    ::setenv("HOME", folder_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder_ + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/.config").c_str(), 1);
  }
  ~PrivateHome() {
    std::error_code ignored;
    // A forked child that exits normally must not take its parent's home with it.
    if (!folder_.empty() && ::getpid() == owner_) std::filesystem::remove_all(folder_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::string folder_;
  pid_t owner_ = 0;
};

const PrivateHome privateHome;

}  // namespace
}  // namespace testing_support
