// The seam between the program and the machine it runs on. The terminal backend drives a real
// terminal; the in-memory backend scripts keys and mouse for tests and keeps a virtual clock.
// Everything here is called only from platform/; the layers above use the console, BIOS, mouse
// driver and DOS stand-ins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One mouse report from the terminal: the pointer's cell (0-based) and which buttons are down.
struct MouseReport {
  int column = 0;
  int row = 0;
  bool left = false;
  bool right = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen memory, the console cursor and its visibility if anything changed.
  virtual void Present() = 0;
  virtual bool HasColours() = 0;
  virtual void Beep() = 0;

  // True when a key byte can be read without waiting; waits at most one poll's length for one.
  virtual bool PollKey() = 0;
  // Waits for and returns the next key byte; an extended key is a zero byte, then its scan code.
  virtual std::uint8_t ReadKeyByte() = 0;

  virtual bool MouseAvailable() = 0;
  // Mouse reports are wanted only while the picker reads the mouse.
  virtual void SetMouseReporting(bool on) = 0;
  // Takes the next mouse report already received, without waiting.
  virtual bool NextMouseReport(MouseReport& report) = 0;

  virtual void SleepMilliseconds(unsigned ms) = 0;

  // False when the bytes could not all be written (a closed pipe, a full disk).
  virtual bool WriteStandardOutput(std::string_view bytes) = 0;
  virtual bool StandardOutputIsTerminal() = 0;

  // Runs a program with the terminal in its normal mode and waits for it; false when it could
  // not be started.
  virtual bool RunProgram(const std::string& path, const std::string& commandLine) = 0;

  // Gives the terminal back as it was found. Safe to call more than once.
  virtual void Restore() = 0;
  [[noreturn]] virtual void Exit(int code) = 0;
};

// The backend in use; set once at start (or by each test).
Backend& ActiveBackend();
void UseBackend(Backend& backend);
bool HasBackend();

}  // namespace platform
