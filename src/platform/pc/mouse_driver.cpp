// The emulated mouse driver over the backend's mouse reports.
#include "platform/pc/mouse_driver.h"

#include <algorithm>

#include "platform/pc/backend.h"

namespace platform {
namespace {

// Turns the backend's waiting reports into a pixel pointer and button bits, all held in the shared
// MouseDriver state. A read starts the watch if needed, drains the reports through TakeReport and
// then hands out the state. The first report of a watch only sets the reference cell; setting the
// position leaves that reference alone, so later motion adds to the new place.
void TakeReport(const MouseReport& report) {
  if (MouseDriver.haveReference) {
    // Going from column 10 to column 13 adds 3 * 8 = 24 pixels.
    MouseDriver.x += (report.column - MouseDriver.lastColumn) * PixelsPerCell;
    MouseDriver.y += (report.row - MouseDriver.lastRow) * PixelsPerCell;
    MouseDriver.x = std::clamp(MouseDriver.x, 0, PointerMaxX);
    MouseDriver.y = std::clamp(MouseDriver.y, 0, PointerMaxY);
  }
  MouseDriver.haveReference = true;
  MouseDriver.lastColumn = report.column;
  MouseDriver.lastRow = report.row;
  // Only a change from up to down counts as a press, so this must come before leftDown takes the
  // new state.
  MouseDriver.leftPressed |= report.left && !MouseDriver.leftDown;
  MouseDriver.rightPressed |= report.right && !MouseDriver.rightDown;
  MouseDriver.leftDown = report.left;
  MouseDriver.rightDown = report.right;
}

}  // namespace

bool MouseDriverReset() {
  // Ends the watch while the state still says it is on; after the state is replaced,
  // MouseDriverWatch(false) would return without telling the backend.
  if (MouseDriver.watching) MouseDriverWatch(false);
  MouseDriver = MouseDriverState{};
  MouseDriver.x = 320;
  MouseDriver.y = 100;
  return ActiveBackend().MouseAvailable();
}

MouseReading MouseDriverRead() {
  if (!MouseDriver.watching) MouseDriverWatch(true);
  MouseReport report;
  while (ActiveBackend().NextMouseReport(report)) TakeReport(report);
  MouseReading reading;
  if (MouseDriver.leftDown || MouseDriver.leftPressed) reading.buttons |= LeftButtonBit;
  if (MouseDriver.rightDown || MouseDriver.rightPressed) reading.buttons |= RightButtonBit;
  MouseDriver.leftPressed = MouseDriver.rightPressed = false;
  reading.x = static_cast<std::uint16_t>(MouseDriver.x);
  reading.y = static_cast<std::uint16_t>(MouseDriver.y);
  return reading;
}

void MouseDriverSetPosition(int x, int y) {
  MouseDriver.x = std::clamp(x, 0, PointerMaxX);
  MouseDriver.y = std::clamp(y, 0, PointerMaxY);
}

void MouseDriverWatch(bool on) {
  if (on == MouseDriver.watching) return;
  MouseDriver.watching = on;
  ActiveBackend().SetMouseReporting(on);
  // A new watch measures motion from its own first report, and no button carries over.
  MouseDriver.haveReference = false;
  MouseDriver.leftDown = MouseDriver.rightDown = false;
  MouseDriver.leftPressed = MouseDriver.rightPressed = false;
}

}  // namespace platform
