// Huge-page tables through aligned allocation and madvise; small ones from operator new.
#include "platform/posix/large_table.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace platform {
namespace {

constexpr std::size_t HugePageBytes = 2 << 20;

std::size_t Rounded(std::size_t bytes) {
  return (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1);
}

}  // namespace

void* AllocateTable(std::size_t bytes) {
  if (bytes < LargeTableBytes) return ::operator new(bytes);
  void* table = std::aligned_alloc(HugePageBytes, Rounded(bytes));
  if (!table) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(table, Rounded(bytes), MADV_HUGEPAGE);  // advice only: without it, small pages
#endif
  return table;
}

void FreeTable(void* table, std::size_t bytes) {
  if (bytes < LargeTableBytes)
    ::operator delete(table);
  else
    std::free(table);
}

}  // namespace platform
