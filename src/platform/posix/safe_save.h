// Saving a file so that no failure can harm what is already there: the bytes go to a temporary
// file beside the target, reach the disk, and only then replace the target by one rename.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/dos_files.h"

namespace platform {

constexpr std::size_t SaveBufferSize = 64 * 1024;
constexpr int SymbolicLinkLimit = 40;       // as the kernel's own limit on a path's links
constexpr int TemporaryNameAttempts = 100;  // names tried before giving up on a crowded folder

struct SafeSave {
  std::string target;     // the file to replace: where a symbolic link ends
  std::string temporary;  // beside the target while the save runs
  int fd = -1;
  std::string failure;     // why the save cannot complete; empty while all is well
  bool replacing = false;  // the target exists: keep its permission bits and owner
  mode_t mode = 0;         // the target's, or a new file's under the umask
  uid_t owner = 0;
  gid_t group = 0;
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t pending = 0;
};

// Opens a temporary file for the named target; false, with the failure set, when the name
// cannot be saved to (no such folder, no permission, a folder or a device by that name).
bool BeginSafeSave(SafeSave& save, std::string_view name);
// Bytes for the file; after a failure they are dropped.
void SafeSaveWrite(SafeSave& save, std::string_view bytes);
void SafeSaveWriteByte(SafeSave& save, std::uint8_t byte);
// Writes, syncs and closes the temporary file, then renames it over the target. True when the
// target holds the new bytes; otherwise the temporary file is gone and the target untouched.
bool FinishSafeSave(SafeSave& save);
// Marks the save as failed for the reason; FinishSafeSave then only cleans up.
void FailSafeSave(SafeSave& save, std::string_view reason);

// Removes the temporary file of a save in progress, if any. Safe to call from a signal handler.
void RemoveUnfinishedSave();

// Keeps away other savers that take the same lock while one reads a file again, merges and
// saves it: an flock on the folder the file lies in. The folder, not the file: the rename
// replaces the file, and a file made only to be locked would show empty before the save ends.
struct FolderLock {
  int fd = -1;
};
// Waits for the lock on the folder of the named file. Where the folder cannot be opened or its
// file system refuses the lock, nothing is held and the save goes on unlocked.
void LockFolderOf(FolderLock& lock, const std::string& name);
void Unlock(FolderLock& lock);

// A short text for a system error number, fit for a one-line message.
std::string ErrorReason(int error);

// Reads up to size bytes of the open file from offset, without moving its reader. The number
// read, 0 at the end, or -1 with errno set.
long ReadFileAt(const TextFile& file, std::uint64_t offset, std::uint8_t* into, std::size_t size);

}  // namespace platform
