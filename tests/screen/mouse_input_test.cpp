// Keyboard and mouse as one stream of codes.
#include "screen/mouse_input.h"

#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace {

using platform::MouseReport;

class MouseInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    screen::InitMouse();
    screen::MouseInput.MouseThreshold = 3;
  }
  // The terminal's pointer travels this far before the next read, with these buttons down.
  void Travel(int columns, int rows, bool left = false, bool right = false) {
    std::vector<MouseReport> batch;
    if (first) batch.push_back(at);  // the first report only tells where the pointer is
    first = false;
    at = {at.column + columns, at.row + rows, left, right};
    batch.push_back(at);
    backend->QueueMouse(batch);
  }
  platform::MemoryBackend* backend;
  MouseReport at{40, 12, false, false};
  bool first = true;
};

TEST_F(MouseInputTest, StartUpFindsTheMouse) {
  EXPECT_TRUE(screen::MouseInput.MousePresent);
  backend->mouse = false;
  screen::ResetMouseInput();
  screen::InitMouse();
  EXPECT_FALSE(screen::MouseInput.MousePresent);
  EXPECT_EQ(screen::MouseInput.MouseThreshold, 0);
}

TEST_F(MouseInputTest, TheDeadZoneIsUneven) {
  // Resting at column 39, row 12 against the centre 40, 13.
  struct Case {
    int columns, rows;
    std::uint8_t code;  // 0: no event
  };
  const Case cases[] = {
      {0, -1, screen::PointerUp},   {0, 2, 0},
      {0, 3, screen::PointerDown},  {-2, 0, 0},
      {-3, 0, screen::PointerLeft}, {4, 0, 0},
      {5, 0, screen::PointerRight}, {5, 3, screen::PointerDown},
  };
  for (const Case& c : cases) {
    Travel(c.columns, c.rows);
    backend->TypeKeys("k");  // ends the wait when the mouse gives nothing
    std::uint8_t code = screen::GetMouseKey();
    EXPECT_EQ(code, c.code ? c.code : 'k') << c.columns << "," << c.rows;
    if (c.code) {
      EXPECT_EQ(screen::GetMouseKey(), 'k');
    }
  }
}

TEST_F(MouseInputTest, ButtonsClickAfterAPauseAndBothTogetherGiveNothing) {
  Travel(0, 0, true, false);
  std::uint64_t before = backend->clockMicroseconds;
  EXPECT_EQ(screen::GetMouseKey(), screen::LeftClick);
  EXPECT_GE(backend->clockMicroseconds - before, 150000u);
  // Held down, it clicks again at the next call.
  EXPECT_EQ(screen::GetMouseKey(), screen::LeftClick);
  Travel(0, 0, true, true);
  backend->TypeKeys("k");
  EXPECT_EQ(screen::GetMouseKey(), 'k');
  Travel(0, 0, false, true);
  EXPECT_EQ(screen::GetMouseKey(), screen::RightClick);
}

TEST_F(MouseInputTest, AMoveBeatsAButtonAndTheMouseBeatsAWaitingKey) {
  backend->TypeKeys("k");
  Travel(0, 4, true, false);
  std::uint64_t before = backend->clockMicroseconds;
  EXPECT_EQ(screen::GetMouseKey(), screen::PointerDown);
  EXPECT_LT(backend->clockMicroseconds - before, 150000u);  // moves have no pause
  Travel(0, 0, false, false);
  EXPECT_EQ(screen::GetMouseKey(), 'k');
}

TEST_F(MouseInputTest, ExtendedKeysComeAsScanCodePlus128) {
  struct Case {
    std::string bytes;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {{"\0H", 2}, {200}},
      {{"\0Q", 2}, {209}},
      {{"\0\x03", 2}, {screen::PointerRight}},  // Ctrl+2
      {{"\0\x84"
        "A",
        3},
       {193}},                         // Ctrl+PgUp, then A
      {{"\0\x84\0H", 4}, {128, 'H'}},  // then an arrow
      {"\xc8", {200}},                 // typed as a character
      {"\r", {13}},
  };
  backend->mouse = false;
  screen::ResetMouseInput();
  screen::InitMouse();
  for (const Case& c : cases) {
    backend->TypeKeys(c.bytes);
    for (std::uint8_t expected : c.codes) EXPECT_EQ(screen::GetMouseKey(), expected);
    EXPECT_EQ(backend->KeysLeft(), 0u);
  }
}

}  // namespace
