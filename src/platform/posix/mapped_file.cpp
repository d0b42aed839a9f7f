// Mapping a file with mmap; the descriptor is closed at once, the mapping keeps the file.
#include "platform/posix/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

// The swap leaves the old mapping in other, whose destructor unmaps it, so no mapping is freed
// twice.
MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  std::swap(start_, other.start_);
  std::swap(size_, other.size_);
  return *this;
}

MappedFile::~MappedFile() {
  if (start_ != nullptr) ::munmap(start_, size_);
}

bool MapFile(MappedFile& file, const std::string& name) {
  // An earlier mapping is swapped into the temporary and unmapped here, so a failure below leaves
  // file closed.
  file = MappedFile{};
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info;
  void* start = MAP_FAILED;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    start = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (start == MAP_FAILED) return false;
  file.start_ = start;
  file.size_ = static_cast<std::size_t>(info.st_size);
  return true;
}

}  // namespace platform
