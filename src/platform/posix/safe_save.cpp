// Temporary-file-and-rename saving on POSIX descriptors, and reading a file where its reader
// has not been.
#include "platform/posix/safe_save.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// A temporary name stays well inside the system's limit on one name.
constexpr std::size_t TemporaryBaseLength = 40;
constexpr mode_t PrivateMode = 0600, NewFileMode = 0666;

// The umask can only be read by setting it; it is put back at once.
mode_t NewFileModeUnderUmask() {
  mode_t mask = ::umask(077);
  ::umask(mask);
  return NewFileMode & ~mask;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file of the save in progress, for a signal handler: the flag is cleared while
// the name changes.
char unfinishedSave[PATH_MAX] = {};
volatile sig_atomic_t unfinishedSaveNamed = 0;

void NoteUnfinishedSave(const std::string& path) {
  unfinishedSaveNamed = 0;
  if (path.empty() || path.size() >= sizeof unfinishedSave) return;
  std::memcpy(unfinishedSave, path.c_str(), path.size() + 1);
  unfinishedSaveNamed = 1;
}

bool Fail(SafeSave& save, int error) {
  if (save.failure.empty()) save.failure = ErrorReason(error);
  return false;
}

// Follows symbolic links from name to the file they end at, which need not exist yet.
bool ResolveTarget(SafeSave& save, std::string_view name) {
  std::string path(name);
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return Fail(save, errno);
      break;  // a new file; a missing folder shows when the temporary file is made
    }
    if (!S_ISLNK(info.st_mode)) break;
    if (links == SymbolicLinkLimit) return Fail(save, ELOOP);
    char link[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), link, sizeof link);
    if (length < 0) return Fail(save, errno);
    if (static_cast<std::size_t>(length) == sizeof link) return Fail(save, ENAMETOOLONG);
    std::string next(link, static_cast<std::size_t>(length));
    if (next.empty()) return Fail(save, ENOENT);
    path = (next.front() == '/') ? next : DirectoryOf(path) + "/" + next;
  }
  save.target = path;
  return true;
}

// Only a regular file that may be written is replaced: a rename over a device or a folder
// would destroy it rather than save into it.
bool CheckExistingTarget(SafeSave& save) {
  struct stat info;
  if (::stat(save.target.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    return Fail(save, errno);
  }
  if (S_ISDIR(info.st_mode)) return Fail(save, EISDIR);
  if (!S_ISREG(info.st_mode)) {
    save.failure = "not a regular file";
    return false;
  }
  if (::faccessat(AT_FDCWD, save.target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(save, errno);
  save.replacing = true;
  save.mode = info.st_mode & 07777;
  save.owner = info.st_uid;
  save.group = info.st_gid;
  return true;
}

bool CreateTemporary(SafeSave& save) {
  std::string stem = DirectoryOf(save.target) + "/." +
                     BaseOf(save.target).substr(0, TemporaryBaseLength) + ".save-" +
                     std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    std::string candidate = stem + std::to_string(attempt);
    // Private while it is written: the target's own mode is given only at the end.
    int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, PrivateMode);
    if (fd >= 0) {
      save.fd = fd;
      save.temporary = candidate;
      NoteUnfinishedSave(candidate);
      return true;
    }
    if (errno != EEXIST) return Fail(save, errno);
  }
  return Fail(save, EEXIST);
}

void FlushSave(SafeSave& save) {
  std::size_t done = 0;
  while (save.failure.empty() && done < save.pending) {
    ssize_t written = ::write(save.fd, save.buffer.get() + done, save.pending - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(save, errno);
    if (written == 0) Fail(save, ENOSPC);
    if (written > 0) done += static_cast<std::size_t>(written);
  }
  save.pending = 0;
}

// The replaced file's owner first: changing the owner clears the set-id bits that the mode
// then restores.
void KeepTargetAttributes(SafeSave& save) {
  struct stat info;
  if (save.replacing && ::fstat(save.fd, &info) == 0 &&
      (info.st_uid != save.owner || info.st_gid != save.group) &&
      ::fchown(save.fd, save.owner, save.group) != 0) {
    // Only the superuser may; else the file stays ours, which is no failure.
  }
  if (::fchmod(save.fd, save.mode) != 0) Fail(save, errno);
}

// The rename reaches the disk with its folder; some file systems cannot sync a folder, and the
// save has succeeded by then anyway.
void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

void CloseTemporary(SafeSave& save) {
  if (save.fd < 0) return;
  if (::close(save.fd) != 0) Fail(save, errno);
  save.fd = -1;
}

}  // namespace

bool BeginSafeSave(SafeSave& save, std::string_view name) {
  save = SafeSave{};
  save.mode = NewFileModeUnderUmask();
  if (!ResolveTarget(save, name) || !CheckExistingTarget(save) || !CreateTemporary(save))
    return false;
  save.buffer = std::make_unique<std::uint8_t[]>(SaveBufferSize);
  return true;
}

void SafeSaveWriteByte(SafeSave& save, std::uint8_t byte) {
  if (!save.failure.empty() || save.fd < 0) return;
  if (save.pending == SaveBufferSize) FlushSave(save);
  save.buffer[save.pending++] = byte;
}

void SafeSaveWrite(SafeSave& save, std::string_view bytes) {
  while (!bytes.empty() && save.failure.empty() && save.fd >= 0) {
    if (save.pending == SaveBufferSize) FlushSave(save);
    std::size_t n = std::min(bytes.size(), SaveBufferSize - save.pending);
    std::memcpy(save.buffer.get() + save.pending, bytes.data(), n);
    save.pending += n;
    bytes.remove_prefix(n);
  }
}

void FailSafeSave(SafeSave& save, std::string_view reason) {
  if (save.failure.empty()) save.failure = std::string(reason);
}

bool FinishSafeSave(SafeSave& save) {
  if (save.fd >= 0 && save.failure.empty()) {
    FlushSave(save);
    if (save.failure.empty()) KeepTargetAttributes(save);
    if (save.failure.empty() && ::fsync(save.fd) != 0) Fail(save, errno);
  }
  CloseTemporary(save);
  if (save.failure.empty() && ::rename(save.temporary.c_str(), save.target.c_str()) != 0)
    Fail(save, errno);
  if (!save.failure.empty() && !save.temporary.empty()) ::unlink(save.temporary.c_str());
  NoteUnfinishedSave({});
  if (!save.failure.empty()) return false;
  SyncDirectory(DirectoryOf(save.target));
  return true;
}

void RemoveUnfinishedSave() {
  if (unfinishedSaveNamed) ::unlink(unfinishedSave);
}

void LockFolderOf(FolderLock& lock, const std::string& name) {
  Unlock(lock);
  int fd = ::open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int locked;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked == 0)
    lock.fd = fd;
  else
    ::close(fd);
}

void Unlock(FolderLock& lock) {
  if (lock.fd >= 0) ::close(lock.fd);
  lock.fd = -1;
}

std::string ErrorReason(int error) {
  switch (error) {
    case ENOENT:
      return "no such directory";
    case ENOTDIR:
      return "a part of the name is not a directory";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only file system";
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota exceeded";
    case EFBIG:
      return "file too large";
    case EISDIR:
      return "is a directory";
    case ENAMETOOLONG:
      return "name too long";
    case ELOOP:
      return "too many symbolic links";
    case EIO:
      return "input/output error";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case EEXIST:
      return "no free temporary name";
    default:
      return std::strerror(error);
  }
}

long ReadFileAt(const TextFile& file, std::uint64_t offset, std::uint8_t* into, std::size_t size) {
  for (;;) {
    ssize_t got = ::pread(file.fd, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

}  // namespace platform
