// The tools' inputs and output on POSIX descriptors.
#include "platform/posix/input_stream.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Opens, reads and closes inputs, and gathers output for standard output in one buffer shared by
// the whole process. OpenInput has to succeed before the read functions are used; these repeat a
// call that a signal interrupted and leave other errors in input.error. Standard input is read
// through its own descriptor, which is not closed here. Written bytes may wait in the buffer until
// FlushOutput, which also reports any earlier write error.
bool Fail(InputStream& input, int error) {
  input.error = error;
  if (input.fd >= 0 && !input.standardInput) ::close(input.fd);
  input.fd = -1;
  return false;
}

struct OutputState {
  std::unique_ptr<char[]> buffer{new char[OutputBufferSize]};
  std::size_t pending = 0;
  int error = 0;
};
OutputState& Output() {
  static OutputState output;
  return output;
}

// Does nothing once error is set, so the first failure is kept and later output is dropped. A
// partial write moves on by the bytes taken, and a write of 0 bytes becomes EIO so that the loop
// ends.
void WriteAll(const char* bytes, std::size_t size, int& error) {
  while (size > 0 && error == 0) {
    ssize_t written = ::write(STDOUT_FILENO, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : EIO;
      return;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

bool OpenInput(InputStream& input, std::string_view name, bool regularOnly) {
  input = {};
  if (name == StandardInputName) {
    input.fd = STDIN_FILENO;
    input.standardInput = true;
  } else {
    // Without waiting, the open of a FIFO returns at once, to be refused below.
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0);
    // The view need not end in a zero byte, which open requires, hence the copy.
    input.fd = ::open(std::string(name).c_str(), flags);
    if (input.fd < 0) return Fail(input, errno);
  }
  struct stat info;
  if (::fstat(input.fd, &info) != 0) return Fail(input, errno);
  // A directory can be opened for reading, so it is refused here, and before the test below, which
  // would call it ESPIPE.
  if (S_ISDIR(info.st_mode)) return Fail(input, EISDIR);
  input.seekable = S_ISREG(info.st_mode);
  if (regularOnly && !input.seekable) return Fail(input, ESPIPE);
  // O_NONBLOCK served only the open, so reads go back to blocking. Standard input was not opened
  // here and keeps its flags.
  if (regularOnly && !input.standardInput)
    (void)::fcntl(input.fd, F_SETFL, ::fcntl(input.fd, F_GETFL) & ~O_NONBLOCK);
  return true;
}

long ReadInput(InputStream& input, std::uint8_t* into, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(input.fd, into, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) input.error = errno;
    return static_cast<long>(got);
  }
}

// True means the input ended or take returned false to stop early; false means a read error. The
// view given to take points into a buffer that the next read overwrites, so take must copy what it
// wants to keep.
bool ReadInputBlocks(InputStream& input, std::size_t blockSize,
                     const std::function<bool(std::string_view block)>& take) {
  std::vector<std::uint8_t> block(blockSize);
  for (;;) {
    long got = ReadInput(input, block.data(), block.size());
    if (got < 0) return false;
    if (got == 0) return true;
    std::string_view bytes(reinterpret_cast<const char*>(block.data()),
                           static_cast<std::size_t>(got));
    if (!take(bytes)) return true;
  }
}

// pread leaves the file position alone, so this does not disturb ReadInput, but it fails on a
// pipe.
long ReadInputAt(InputStream& input, std::uint64_t offset, std::uint8_t* into, std::size_t size) {
  for (;;) {
    ssize_t got = ::pread(input.fd, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) input.error = errno;
    return static_cast<long>(got);
  }
}

void CloseInput(InputStream& input) {
  if (input.fd >= 0 && !input.standardInput) ::close(input.fd);
  input.fd = -1;
}

// Tests by name without opening the file; 0 means a regular file that may be read.
int NotRegularFileReason(std::string_view name) {
  struct stat info;
  if (::stat(std::string(name).c_str(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return ESPIPE;
  if (::access(std::string(name).c_str(), R_OK) != 0) return errno;
  return 0;
}

bool ReadWholeFile(std::string_view name, std::string& bytes, int& error) {
  InputStream input;
  bytes.clear();
  if (!OpenInput(input, name, true)) {
    error = input.error;
    return false;
  }
  constexpr std::size_t Block = 64 * 1024;
  for (;;) {
    std::size_t had = bytes.size();
    bytes.resize(had + Block);
    long got = ReadInput(input, reinterpret_cast<std::uint8_t*>(bytes.data() + had), Block);
    // Cuts the block back to what arrived: 100 bytes read after 65536 leave a size of 65636. After
    // an error the bytes read earlier stay.
    bytes.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got == 0) break;
    if (got < 0) {
      error = input.error;
      CloseInput(input);
      return false;
    }
  }
  CloseInput(input);
  return true;
}

std::string SystemReason(int error) {
  return std::strerror(error);
}

bool LocaleIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  // nl_langinfo answers for the locale in force, and a later setlocale may overwrite its text, so
  // the comparison comes before the switch to "C".
  bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

void WriteOutput(std::string_view bytes) {
  if (bytes.empty()) return;  // an empty view may hold no address, which memcpy may not take
  OutputState& out = Output();
  // Pending bytes go out first to keep the order. A piece at least as large as the buffer is then
  // written directly, while a smaller one is copied into the emptied buffer.
  if (out.pending + bytes.size() > OutputBufferSize) {
    WriteAll(out.buffer.get(), out.pending, out.error);
    out.pending = 0;
    if (bytes.size() >= OutputBufferSize) {
      WriteAll(bytes.data(), bytes.size(), out.error);
      return;
    }
  }
  std::memcpy(out.buffer.get() + out.pending, bytes.data(), bytes.size());
  out.pending += bytes.size();
}

bool FlushOutput(int& error) {
  OutputState& out = Output();
  WriteAll(out.buffer.get(), out.pending, out.error);
  // The buffer is emptied even after a failure, but out.error stays set, so later flushes report
  // the same error.
  out.pending = 0;
  error = out.error;
  return out.error == 0;
}

}  // namespace platform
