// A whole file mapped for reading: its pages are read as they are touched and shared with every
// process that maps it, so a large index searched a few places a session costs little memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }
  MappedFile& operator=(MappedFile&& other) noexcept;
  ~MappedFile();

  std::string_view Bytes() const { return {static_cast<const char*>(start_), size_}; }
  bool IsOpen() const { return start_ != nullptr; }

  friend bool MapFile(MappedFile& file, const std::string& name);

 private:
  void* start_ = nullptr;
  std::size_t size_ = 0;
};

// Maps the regular file; false (nothing mapped) when it cannot be opened, is not a regular
// file, is empty or cannot be mapped.
bool MapFile(MappedFile& file, const std::string& name);

}  // namespace platform
