// Reading keys: which keys are special, and how long a wait for a key lasts and what it takes.
#include "screen/key_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace {

// Keys are scripted on the simulated backend, some with a delay, and its clock advances with the
// polls. Tests can therefore measure a wait exactly, without real time passing.
class KeyInputTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  platform::MemoryBackend* backend;
};

TEST_F(KeyInputTest, GetKeyMarksExtendedAndControlKeysSpecial) {
  struct Case {
    std::string bytes;
    bool special;
    std::uint8_t key;
  };
  // The Down arrow and a typed P both give 80, so the special flag alone tells them apart. The
  // explicit length keeps the zero byte in the string. 200 is above 127 but still an ordinary
  // character.
  const Case cases[] = {
      {{"\0P", 2}, true, 80},  // Down arrow
      {"P", false, 80},       {"\r", true, 13},  {"\x1b", true, 27},
      {"\x7f", true, 127},  // Ctrl+Backspace
      {"\b", true, 8},        {"q", false, 'q'}, {"\xc8", false, 200},
  };
  for (const Case& c : cases) {
    backend->TypeKeys(c.bytes);
    std::uint8_t key = 0;
    EXPECT_EQ(screen::GetKey(key), c.special) << int(c.key);
    EXPECT_EQ(key, c.key);
  }
}

TEST_F(KeyInputTest, WaitOrKeyPollsItsCountWithoutAKey) {
  screen::WaitOrKey(25000);
  // 24999 polls in the loop, and the look after it.
  EXPECT_EQ(backend->clockMicroseconds, 25000 * backend->pollMicroseconds);
}

TEST_F(KeyInputTest, WaitOrKeyEndsAtAKeyAndConsumesItWhole) {
  backend->TypeExtended(platform::ScanUp, 5000);
  backend->TypeKeys("x", 5000);
  screen::WaitOrKey(25000);
  // The arrow comes at 5000 microseconds and must end the wait soon after. Both its bytes are
  // taken, so the x is the next key read.
  EXPECT_LT(backend->clockMicroseconds, 6000u);
  EXPECT_EQ(backend->KeysLeft(), 1u);
  EXPECT_EQ(platform::ConsoleReadKey(), 'x');
}

TEST_F(KeyInputTest, WaitOrKeyOfOneStillTakesAKeyAlreadyWaiting) {
  backend->TypeKeys("ab");
  // A count of one leaves no polls for the loop, just the look after it: that takes the a, costs
  // one poll and leaves the b.
  screen::WaitOrKey(1);
  EXPECT_EQ(backend->KeysLeft(), 1u);
  EXPECT_EQ(backend->clockMicroseconds, backend->pollMicroseconds);
}

}  // namespace
