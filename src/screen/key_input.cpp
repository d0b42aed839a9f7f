// Key reading on the console's bytes: an extended key arrives as a zero byte, then its scan code.
#include "screen/key_input.h"

#include "platform/pc/console.h"
#include "platform/pc/keys.h"

namespace screen {

bool GetKey(std::uint8_t& key) {
  bool special = false;
  key = platform::ConsoleReadKey();
  if (key == 0) {
    key = platform::ConsoleReadKey();
    special = true;
  }
  if ((key >= 1 && key <= 31) || key == platform::Del) special = true;
  return special;
}

std::uint8_t ReadMergedKey() {
  std::uint8_t code = platform::ConsoleReadKey();
  while (code == 0) {
    std::uint8_t scan = platform::ConsoleReadKey();
    code = scan < platform::ExtendedKeyBase ? platform::MergedKey(scan) : 0;
  }
  return code;
}

void WaitOrKey(std::int16_t polls) {
  std::int16_t counter = 0;
  for (;;) {
    counter = static_cast<std::int16_t>(counter + 1);
    if (counter == polls) break;
    if (platform::ConsoleKeyWaiting()) break;
  }
  if (platform::ConsoleKeyWaiting()) {
    std::uint8_t discarded;
    GetKey(discarded);
  }
}

}  // namespace screen
