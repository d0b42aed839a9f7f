// The program's dynamic memory: blocks taken from a fixed budget and given back, so that
// everything beyond the budget stays free for the command interpreter.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t DynamicMemoryBudget = 128000;

struct DynamicMemoryState {
  std::size_t inUse = 0;
};
inline DynamicMemoryState DynamicMemory;

std::size_t FreeMemory();
// One block of that size; when the budget cannot hold it, the program ends with run-time
// error 203 (heap overflow).
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size);

}  // namespace platform
