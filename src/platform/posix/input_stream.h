// Inputs of the command-line tools: any file a name can open (regular files, pipes, FIFOs,
// /dev/stdin, process substitution) or standard input, read forward in blocks; whole small
// files; standard output in one large buffer. Failures carry the system's error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::string_view StandardInputName = "-";
constexpr std::size_t OutputBufferSize = 1 << 20;

struct InputStream {
  int fd = -1;
  bool standardInput = false;
  bool seekable = false;  // a regular file, so ReadInputAt works
  int error = 0;          // errno of the failure, 0 while all is well
};

// "-" is standard input. A directory fails with EISDIR; with regularOnly, anything but a
// regular file fails with ESPIPE, and a FIFO is refused without waiting for a writer.
bool OpenInput(InputStream& input, std::string_view name, bool regularOnly = false);
// Up to size bytes at the reader; 0 at the end, -1 with input.error set.
long ReadInput(InputStream& input, std::uint8_t* into, std::size_t size);
// Hands each block read to take until take returns false or the input ends; false when a
// read failed (input.error set).
bool ReadInputBlocks(InputStream& input, std::size_t blockSize,
                     const std::function<bool(std::string_view block)>& take);
// Up to size bytes from offset of a seekable input, without moving its reader.
long ReadInputAt(InputStream& input, std::uint64_t offset, std::uint8_t* into, std::size_t size);
void CloseInput(InputStream& input);

// Why a name is no regular file to read, without opening it (a FIFO would wait): its errno,
// EISDIR for a directory, ESPIPE for anything that cannot be read twice; 0 for a regular file.
int NotRegularFileReason(std::string_view name);

// The whole file into bytes: a regular file only, as a device or a FIFO may never end (ESPIPE);
// false with error set.
bool ReadWholeFile(std::string_view name, std::string& bytes, int& error);

// The system's text for an error number, as strerror gives it.
std::string SystemReason(int error);

// True when the user's locale encodes characters in UTF-8.
bool LocaleIsUtf8();

// Standard output through one large buffer: written when full and at FlushOutput.
void WriteOutput(std::string_view bytes);
// False when anything written could not reach standard output; error set then.
bool FlushOutput(int& error);

}  // namespace platform
