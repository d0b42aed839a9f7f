// Text files on POSIX descriptors.
#include "platform/pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pc/dos_errors.h"

namespace platform {
namespace {

std::string Place(std::string_view operation, const TextFile& file) {
  return std::string(operation) + " " + file.name;
}

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
          static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// Opens without blocking (a FIFO would wait for a writer) and keeps only regular files.
int OpenRegularForReading(const std::string& name, FileIdentity& identity) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  identity = IdentityOf(info);
  int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void CloseDescriptor(TextFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  file.pos = file.end = 0;
}

// Where the next CR or Ctrl-Z lies in [from, to), or to.
const std::uint8_t* FindLineStop(const std::uint8_t* from, const std::uint8_t* to) {
  std::size_t n = static_cast<std::size_t>(to - from);
  auto* cr = static_cast<const std::uint8_t*>(std::memchr(from, 13, n));
  auto* z = static_cast<const std::uint8_t*>(std::memchr(from, CtrlZ, cr ? cr - from : n));
  return z ? z : (cr ? cr : to);
}

}  // namespace

bool OpenRead(TextFile& file, std::string_view name) {
  if (IsOpen(file)) CloseDescriptor(file);
  file.name = std::string(name);
  return ResetRead(file);
}

bool ResetRead(TextFile& file) {
  CloseDescriptor(file);
  file.readError = 0;
  file.fd = OpenRegularForReading(file.name, file.opened);
  if (file.fd < 0) return false;
  if (!file.buffer) {
    // Not cleared: read() fills what is used, and clearing would only touch every page early.
    file.buffer = std::make_unique_for_overwrite<std::uint8_t[]>(TextBufferSize + TextBufferSlack);
    std::memset(file.buffer.get() + TextBufferSize, 0, TextBufferSlack);
  }
  return true;
}

bool IsOpen(const TextFile& file) {
  return file.fd >= 0;
}

std::optional<FileIdentity> IdentityOfFile(std::string_view name) {
  struct stat info;
  if (::stat(std::string(name).c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

// The open descriptor, not the name: a file put in the name's place by a rename leaves the
// opened one, and every byte still to be read from it, as it was.
bool UnchangedSinceOpened(const TextFile& file) {
  struct stat info;
  return file.fd >= 0 && ::fstat(file.fd, &info) == 0 && IdentityOf(info) == file.opened;
}

bool RefillTextBuffer(TextFile& file) {
  if (file.fd < 0) return false;
  for (;;) {
    ssize_t got = ::read(file.fd, file.buffer.get(), TextBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && file.readErrorEnds) {
      file.readError = errno;
      file.pos = file.end = 0;
      return false;
    }
    if (got < 0) RuntimeError(DiskReadError, Place("Read", file));
    file.pos = 0;
    file.end = static_cast<std::size_t>(got);
    return got > 0;
  }
}

void ReadLine(TextFile& file, BoundedString<TextLineCapacity>& line) {
  char stored[TextLineCapacity];
  std::size_t length = 0;
  for (;;) {
    if (file.pos == file.end && !RefillTextBuffer(file)) break;
    const std::uint8_t* from = file.buffer.get() + file.pos;
    const std::uint8_t* to = file.buffer.get() + file.end;
    const std::uint8_t* stop = FindLineStop(from, to);
    std::size_t take = std::min<std::size_t>(stop - from, TextLineCapacity - length);
    std::memcpy(stored + length, from, take);
    length += take;
    file.pos += static_cast<std::size_t>(stop - from);
    if (stop == to) continue;
    if (*stop == CtrlZ) break;
    ++file.pos;  // the CR, then one LF after it
    if ((file.pos < file.end || RefillTextBuffer(file)) && file.buffer[file.pos] == '\n')
      ++file.pos;
    break;
  }
  line.Assign(std::string_view(stored, length));
}

void Close(TextFile& file) {
  CloseDescriptor(file);
}

}  // namespace platform
