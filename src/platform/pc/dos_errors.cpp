// The run-time error report and the end of the program.
#include "platform/pc/dos_errors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/backend.h"
#include "platform/pc/printable.h"

namespace platform {

// Turns errno values into DOS numbers and ends the program, through the backend when there is one.
// RuntimeError restores the terminal, writes its report and then goes through EndProgram, so the
// number it prints is also the code it exits with.
int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return DosAccessDenied;
    case EBADF:
      return DosInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DiskWriteError;
    default:
      // An errno not listed above, such as EIO, becomes 100.
      return DiskReadError;
  }
}

void EndProgram(int code) {
  if (HasBackend()) ActiveBackend().Exit(code);
  std::exit(code);
}

void RuntimeError(int code, std::string_view place) {
  std::string report = "Runtime error " + std::to_string(code) + " at " + Printable(place) + ".\n";
  // Restoring comes before the write, so that the report reaches the terminal in its normal state.
  if (HasBackend()) ActiveBackend().Restore();
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  EndProgram(code);
}

}  // namespace platform
