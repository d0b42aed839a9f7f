// Files read at any offset without a reader's position: what a binary search over a sorted file
// on disk needs, one small read per probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct RandomAccessFile {
  int fd = -1;
  std::uint64_t length = 0;  // bytes when opened
};

// Opens a regular, readable file; anything else is false with the errno reason in failure.
bool OpenRandomAccess(RandomAccessFile& file, std::string_view name, std::string& failure);
// Up to size bytes from offset; fewer only at the end. -1 on a read error.
long ReadAt(const RandomAccessFile& file, std::uint64_t offset, char* into, std::size_t size);
void CloseRandomAccess(RandomAccessFile& file);

enum class WholeFile { Read, Missing, Failed };
// A small file's bytes; Missing when no file has the name, Failed with the reason otherwise.
WholeFile ReadWholeFile(std::string_view name, std::string& bytes, std::string& failure);

}  // namespace platform
