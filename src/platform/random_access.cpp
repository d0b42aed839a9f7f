// Random-access reading on POSIX descriptors.
#include "platform/random_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// Reads through pread, which takes its offset from the caller and moves no shared position, so
// probes can jump about freely. Opening first closes whatever the struct holds, so it must be a
// fresh or previously opened one, never uninitialised.
bool OpenRandomAccess(RandomAccessFile& file, std::string_view name, std::string& failure) {
  CloseRandomAccess(file);
  // Non-blocking, so that a FIFO by that name never waits for a writer.
  int fd = ::open(std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    failure = std::strerror(errno);
    return false;
  }
  struct stat info;
  bool stated = ::fstat(fd, &info) == 0;
  if (!stated || !S_ISREG(info.st_mode)) {
    // Saved before close can change errno: a folder becomes EISDIR, a FIFO or device EINVAL.
    int error = !stated ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    failure = error == EINVAL ? "not a regular file" : std::strerror(error);
    ::close(fd);
    errno = error;  // the caller may tell a missing file from the others
    return false;
  }
  file.fd = fd;
  file.length = static_cast<std::uint64_t>(info.st_size);
  return true;
}

long ReadAt(const RandomAccessFile& file, std::uint64_t offset, char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // One call may give less than asked: after 4 bytes of 10, the next asks for 6 at offset + 4.
    ssize_t got = ::pread(file.fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

void CloseRandomAccess(RandomAccessFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  // With fd back at -1, closing twice does nothing.
  file = RandomAccessFile{};
}

WholeFile ReadWholeFile(std::string_view name, std::string& bytes, std::string& failure) {
  RandomAccessFile file;
  if (!OpenRandomAccess(file, name, failure))
    return errno == ENOENT ? WholeFile::Missing : WholeFile::Failed;
  bytes.assign(static_cast<std::size_t>(file.length), '\0');
  long got = ReadAt(file, 0, bytes.data(), bytes.size());
  // The reason is taken before the close below can overwrite errno.
  if (got < 0) failure = std::strerror(errno);
  CloseRandomAccess(file);
  if (got < 0) return WholeFile::Failed;
  // A file that shrank after opening gives fewer bytes, and the zero filling is cut off; growth
  // past the opening length is not read.
  bytes.resize(static_cast<std::size_t>(got));
  return WholeFile::Read;
}

}  // namespace platform
