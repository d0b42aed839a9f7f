// The backend users run: the 80x25 screen memory shown on a real terminal through ncursesw,
// keys and mouse reports decoded into the PC's key bytes, the terminal always given back.
#pragma once

#include <memory>

#include "platform/pc/backend.h"

namespace platform {

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;

  // Opens /dev/tty and takes the terminal; when there is none, says so and exits with code 1.
  void Start();

  void Present() override;
  bool HasColours() override;
  void Beep() override;
  bool PollKey() override;
  std::uint8_t ReadKeyByte() override;
  bool MouseAvailable() override;
  void SetMouseReporting(bool on) override;
  bool NextMouseReport(MouseReport& report) override;
  void SleepMilliseconds(unsigned ms) override;
  bool WriteStandardOutput(std::string_view bytes) override;
  bool StandardOutputIsTerminal() override;
  bool RunProgram(const std::string& path, const std::string& commandLine) override;
  void Restore() override;
  [[noreturn]] void Exit(int code) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
