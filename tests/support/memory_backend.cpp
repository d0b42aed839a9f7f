// The in-memory backend.
#include "support/memory_backend.h"

#include "platform/pc/bios.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/mouse_driver.h"
#include "platform/pc/screen_memory.h"

namespace platform {

// Replays a scripted session on a virtual clock. Keys and mouse reports wait in two queues, and
// the console loop takes them from the front. Polling, sleeping and reading a key that is not yet
// due move the clock. Both queues share one count of empty polls, so a wait that nothing can end
// throws.
MemoryBackend::MemoryBackend() = default;

void MemoryBackend::TypeKeys(std::string_view bytes, std::uint64_t dueMicroseconds) {
  for (char c : bytes) keys_.push_back({static_cast<std::uint8_t>(c), dueMicroseconds});
}

void MemoryBackend::TypeExtended(std::uint8_t scanCode, std::uint64_t dueMicroseconds) {
  keys_.push_back({0, dueMicroseconds});
  keys_.push_back({scanCode, dueMicroseconds});
}

void MemoryBackend::QueueMouse(std::vector<MouseReport> batch) {
  for (const MouseReport& report : batch) mouse_.push_back(report);
  // Queued even for an empty batch, which then costs one read that finds nothing.
  mouse_.push_back(std::nullopt);
}

void MemoryBackend::Present() {
  ++presents;
  if (onPresent) onPresent();
  ScreenMemory.dirty = false;
}

bool MemoryBackend::PollKey() {
  clockMicroseconds += pollMicroseconds;
  // Only the front key is looked at: one due later holds back those behind it.
  if (!keys_.empty() && keys_.front().due <= clockMicroseconds) {
    emptyPolls_ = 0;
    return true;
  }
  // A key due later or an unread mouse report keeps the count still.
  bool nothingToCome = keys_.empty() && mouse_.empty();
  if (nothingToCome && ++emptyPolls_ > StuckPollLimit)
    throw ScriptExhausted("polled with no key or mouse report left to come");
  return false;
}

std::uint8_t MemoryBackend::ReadKeyByte() {
  if (keys_.empty()) throw ScriptExhausted("read a key with none left in the script");
  Key key = keys_.front();
  keys_.pop_front();
  // Stands in for a blocking read: at clock 300, a key due at 5000 moves the clock to 5000.
  if (key.due > clockMicroseconds) clockMicroseconds = key.due;
  emptyPolls_ = 0;
  return key.byte;
}

void MemoryBackend::SetMouseReporting(bool on) {
  mouseReporting = on;
  ++mouseReportingChanges;
}

bool MemoryBackend::NextMouseReport(MouseReport& report) {
  if (mouse_.empty()) return false;
  std::optional<MouseReport> next = mouse_.front();
  mouse_.pop_front();
  // The marker is consumed here, so the next call starts on the following batch.
  if (!next) return false;
  report = *next;
  emptyPolls_ = 0;
  return true;
}

bool MemoryBackend::RunProgram(const std::string& path, const std::string& commandLine) {
  programsRun.push_back({path, commandLine});
  if (!programStarts) return false;
  if (duringProgram) duringProgram();
  return true;
}

MemoryBackend& FreshMemoryMachine() {
  static MemoryBackend* backend = nullptr;
  // References from an earlier call dangle from here on.
  delete backend;
  backend = new MemoryBackend();
  UseBackend(*backend);
  ResetScreenMemory();
  ResetConsoleMode();
  CursorShape = CursorShapeState{};
  DynamicMemory = DynamicMemoryState{};
  ConsoleStart();
  MouseDriver = MouseDriverState{};
  return *backend;
}

}  // namespace platform
