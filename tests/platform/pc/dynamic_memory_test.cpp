// Dynamic memory over the fixed budget.
#include <gtest/gtest.h>

#include "platform/pc/dos_errors.h"
#include "platform/pc/dos_memory.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace {

// Takes blocks from a fixed budget of 128000 bytes and gives them back with the size they were
// taken with. FreeMemory falls by exactly the bytes asked for, and each test starts a fresh
// program to have the full budget.
TEST(DynamicMemoryTest, BlocksComeFromTheBudgetAndGoBack) {
  testing_support::FreshProgram();
  EXPECT_EQ(platform::FreeMemory(), 128000u);
  void* document = platform::TakeBlock(64000);
  void* slot = platform::TakeBlock(22);
  EXPECT_EQ(platform::FreeMemory(), 128000u - 64022u);
  platform::GiveBlock(slot, 22);
  platform::GiveBlock(document, 64000);
  EXPECT_EQ(platform::FreeMemory(), 128000u);
}

TEST(DynamicMemoryTest, ABlockBeyondTheBudgetEndsWithHeapOverflow) {
  testing_support::FreshProgram();
  void* a = platform::TakeBlock(64000);
  ::testing::internal::CaptureStderr();
  try {
    // After the first block 64000 bytes are left, so this asks for one too many.
    platform::TakeBlock(64001);
    FAIL();
  } catch (const platform::ProgramEnded& ended) {
    EXPECT_EQ(ended.code, platform::HeapOverflow);
  }
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Runtime error 203 at "),
            std::string::npos);
  platform::GiveBlock(a, 64000);
}

}  // namespace
