// The run-time error report and the end of the program.
#include "platform/dos_errors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"

namespace platform {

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
      return DiskReadError;
  }
}

void EndProgram(int code) {
  if (HasBackend()) ActiveBackend().Exit(code);
  std::exit(code);
}

namespace {

// A place names a file, and a file name may hold any byte: none may reach the terminal raw.
std::string Printable(std::string_view place) {
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (char c : place) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text.push_back(c);
    } else {
      text += "\\x";
      text.push_back(hex[byte >> 4]);
      text.push_back(hex[byte & 15]);
    }
  }
  return text;
}

}  // namespace

void RuntimeError(int code, std::string_view place) {
  std::string report = "Runtime error " + std::to_string(code) + " at " + Printable(place) + ".\n";
  if (HasBackend()) ActiveBackend().Restore();
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  EndProgram(code);
}

}  // namespace platform
