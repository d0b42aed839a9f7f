// Dynamic memory over the fixed budget.
#include "platform/pc/dos_memory.h"

#include <cstdlib>

#include "platform/pc/dos_errors.h"

namespace platform {

// Keeps a byte count against the budget over malloc and free; GiveBlock must get the size given to
// TakeBlock.
std::size_t FreeMemory() {
  return DynamicMemoryBudget - DynamicMemory.inUse;
}

void* TakeBlock(std::size_t size) {
  if (size > FreeMemory()) RuntimeError(HeapOverflow, "TakeBlock");
  // malloc(0) may return null, which the next line would take for heap overflow.
  void* block = std::malloc(size ? size : 1);
  if (!block) RuntimeError(HeapOverflow, "TakeBlock");
  DynamicMemory.inUse += size;
  return block;
}

void GiveBlock(void* block, std::size_t size) {
  if (!block) return;
  std::free(block);
  DynamicMemory.inUse -= size;
}

}  // namespace platform
