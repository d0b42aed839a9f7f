// Memory for the large tables that lookups read at random: aligned to huge pages and, where the
// system offers them, backed by them, so that a lookup costs no page-table walk.
#pragma once

#include <cstddef>

namespace platform {

// Tables of at least this many bytes are laid out on huge pages.
constexpr std::size_t LargeTableBytes = 1 << 20;

// Bytes for a table; freed with FreeTable and the same size. Throws std::bad_alloc as new does.
void* AllocateTable(std::size_t bytes);
void FreeTable(void* table, std::size_t bytes);

// An allocator for std::vector that takes its memory from AllocateTable.
template <typename T>
struct TableAllocator {
  using value_type = T;
  TableAllocator() = default;
  template <typename U>
  TableAllocator(const TableAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateTable(n * sizeof(T))); }
  void deallocate(T* table, std::size_t n) { FreeTable(table, n * sizeof(T)); }
  friend bool operator==(const TableAllocator&, const TableAllocator&) { return true; }
};

}  // namespace platform
