// Text files as the DOS services give them: read a byte at a time or a line at a time with the
// Ctrl-Z rules. Reading goes through a large block buffer, so the
// per-byte and per-line paths cost no system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/bounded_string.h"

namespace platform {

constexpr std::uint8_t CtrlZ = 26;
constexpr std::size_t TextBufferSize = 64 * 1024;
constexpr std::size_t TextLineCapacity = 80;
// Readable bytes after the block, so that block readers may load whole stretches at its end.
constexpr std::size_t TextBufferSlack = 64;

// What tells one version of a file from another: where it lies, its size and the time of its
// last change.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct TextFile {
  std::string name;
  int fd = -1;
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t pos = 0, end = 0;  // the unread bytes
  FileIdentity opened;           // as the file was when opened, before any byte was read
  // A read error is the run-time error report, as for the interactive program; with
  // readErrorEnds it ends the text instead, its errno kept in readError for the caller.
  bool readErrorEnds = false;
  int readError = 0;
};

// Opens a regular, readable file for reading at its start. Anything else (missing, a
// directory, a FIFO or device, no permission) is false with nothing shown; opening never blocks.
bool OpenRead(TextFile& file, std::string_view name);
// Reopens the bound file from its start.
bool ResetRead(TextFile& file);
bool IsOpen(const TextFile& file);
// True while the open file is the version it was when opened: another program that rewrote it
// in place, cut it or only touched it since makes it false.
bool UnchangedSinceOpened(const TextFile& file);
// The named file's identity as it is now; none when it cannot be looked at.
std::optional<FileIdentity> IdentityOfFile(std::string_view name);

// The next byte; at the physical end a Ctrl-Z, consuming nothing.
inline std::uint8_t ReadByte(TextFile& file);
// True when no byte is left or the next byte is Ctrl-Z; consumes nothing.
inline bool AtEnd(TextFile& file);
// True when no byte at all is left, a Ctrl-Z included; consumes nothing.
inline bool AtPhysicalEnd(TextFile& file);
// The bytes up to CR or Ctrl-Z, at most 80; the rest of the line is skipped through its CR and
// one LF after it. At a Ctrl-Z or the end nothing is consumed.
void ReadLine(TextFile& file, BoundedString<TextLineCapacity>& line);

void Close(TextFile& file);

// Internals of the inline readers.
bool RefillTextBuffer(TextFile& file);

inline std::uint8_t ReadByte(TextFile& file) {
  if (file.pos == file.end && !RefillTextBuffer(file)) return CtrlZ;
  return file.buffer[file.pos++];
}

inline bool AtPhysicalEnd(TextFile& file) {
  return file.pos == file.end && !RefillTextBuffer(file);
}

inline bool AtEnd(TextFile& file) {
  if (file.pos == file.end && !RefillTextBuffer(file)) return true;
  return file.buffer[file.pos] == CtrlZ;
}

}  // namespace platform
