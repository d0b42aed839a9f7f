// The emulated mouse driver: a virtual pointer moved by each report's travel, and buttons.
#include "platform/pc/mouse_driver.h"

#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/memory_backend.h"

namespace {

using platform::MouseReport;

// Drives the emulated mouse through a memory backend: each test queues terminal reports, and a
// read of the driver takes them in and answers with a pointer position and button bits. Reports
// give text cells while the pointer counts in pixels, eight to a cell both ways. The driver keeps
// the last report's cell, the pointer and the buttons between reads, so the order of queueing,
// placing and reading decides each result. The backend belongs to the test support; the fixture
// only points at it.
class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing_support::FreshProgram();
    // A failed assertion in SetUp keeps the test body from running, so no test works on a driver
    // that did not reset.
    ASSERT_TRUE(platform::MouseDriverReset());
  }
  platform::MemoryBackend* backend;
};

TEST_F(MouseDriverTest, MotionMovesThePointerByTheTravelBetweenReports) {
  platform::MouseDriverSetPosition(319, 103);
  // The first report only fixes where the terminal's pointer is.
  backend->QueueMouse({{10, 5, false, false}, {12, 4, false, false}});
  // Travel is 12 - 10 = 2 columns right and 4 - 5 = -1 row, at eight pixels each: +16 and -8.
  platform::MouseReading reading = platform::MouseDriverRead();
  EXPECT_EQ(reading.x, 319 + 16);
  EXPECT_EQ(reading.y, 103 - 8);
  platform::MouseDriverSetPosition(319, 103);
  // One report is enough now: the driver still holds cell (12, 4) from the read before, and
  // placing the pointer did not clear it. Three rows down give 24 pixels.
  backend->QueueMouse({{12, 7, false, false}});
  reading = platform::MouseDriverRead();
  EXPECT_EQ(reading.x, 319);
  EXPECT_EQ(reading.y, 103 + 24);
}

TEST_F(MouseDriverTest, ThePointerStaysOnTheScreen) {
  platform::MouseDriverSetPosition(5, 5);
  // The first report only anchors, then the travel is 40 columns left and 12 rows up, or -320 and
  // -96 pixels. From (5, 5) both would go negative, so both stop at 0.
  backend->QueueMouse({{40, 12, false, false}, {0, 0, false, false}});
  platform::MouseReading reading = platform::MouseDriverRead();
  EXPECT_EQ(reading.x, 0);
  EXPECT_EQ(reading.y, 0);
}

TEST_F(MouseDriverTest, AHeldButtonReadsDownAtEveryReadAndAQuickClickIsNotLost) {
  backend->QueueMouse({{1, 1, true, false}});
  EXPECT_EQ(platform::MouseDriverRead().buttons, platform::LeftButtonBit);
  // Nothing is queued here, so the state of the last report has to carry over.
  EXPECT_EQ(platform::MouseDriverRead().buttons, platform::LeftButtonBit);
  backend->QueueMouse({{1, 1, false, false}});
  EXPECT_EQ(platform::MouseDriverRead().buttons, 0);
  // Press and release between two reads.
  backend->QueueMouse({{1, 1, false, true}, {1, 1, false, false}});
  // The last report already says released, yet the press must show in one read; the read after it
  // gives the true state.
  EXPECT_EQ(platform::MouseDriverRead().buttons, platform::RightButtonBit);
  EXPECT_EQ(platform::MouseDriverRead().buttons, 0);
}

TEST_F(MouseDriverTest, ReportingIsOnOnlyWhileTheMouseIsWatched) {
  EXPECT_FALSE(backend->mouseReporting);
  // The read itself switches reporting on, with no call to watch the mouse before it.
  platform::MouseDriverRead();
  EXPECT_TRUE(backend->mouseReporting);
  platform::MouseDriverWatch(false);
  EXPECT_FALSE(backend->mouseReporting);
}

}  // namespace
