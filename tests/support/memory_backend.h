// The in-memory backend for tests: scripted keys (optionally due at a virtual time) and mouse
// reports, a virtual clock that polls and delays advance without waiting, captured standard
// output and a recorder of the programs run. Running out of script ends a test instead of
// hanging it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc/backend.h"

namespace platform {

struct ProgramEnded {
  int code;
};

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ProgramRun {
  std::string path, commandLine;
};

class MemoryBackend : public Backend {
 public:
  // Empty polls in a row, with nothing left to come, after which a test is deemed stuck.
  static constexpr std::uint64_t StuckPollLimit = 2'000'000;

  MemoryBackend();

  // Script. Keys are bytes as the console gives them; an extended key is 0 then its scan code.
  void TypeKeys(std::string_view bytes, std::uint64_t dueMicroseconds = 0);
  void TypeExtended(std::uint8_t scanCode, std::uint64_t dueMicroseconds = 0);
  // One read of the mouse driver takes the reports of one batch.
  void QueueMouse(std::vector<MouseReport> batch);
  std::size_t KeysLeft() const { return keys_.size(); }

  // Settings a test may change.
  bool colours = true;
  bool mouse = true;
  bool standardOutputTerminal = false;
  bool standardOutputFails = false;
  bool programStarts = true;
  std::uint64_t pollMicroseconds = 100;
  std::function<void()> duringProgram;  // runs while a child program "runs"
  std::function<void()> onPresent;      // runs as the screen is shown

  // Observations.
  std::uint64_t clockMicroseconds = 0;
  std::string standardOutput;
  int standardOutputWrites = 0;
  std::vector<ProgramRun> programsRun;
  int beeps = 0;
  int presents = 0;
  bool mouseReporting = false;
  int mouseReportingChanges = 0;
  bool restored = false;

  void Present() override;
  bool HasColours() override { return colours; }
  void Beep() override { ++beeps; }
  bool PollKey() override;
  std::uint8_t ReadKeyByte() override;
  bool MouseAvailable() override { return mouse; }
  void SetMouseReporting(bool on) override;
  bool NextMouseReport(MouseReport& report) override;
  void SleepMilliseconds(unsigned ms) override { clockMicroseconds += ms * 1000ull; }
  bool WriteStandardOutput(std::string_view bytes) override {
    ++standardOutputWrites;
    if (standardOutputFails) return false;
    standardOutput.append(bytes);
    return true;
  }
  bool StandardOutputIsTerminal() override { return standardOutputTerminal; }
  bool RunProgram(const std::string& path, const std::string& commandLine) override;
  void Restore() override { restored = true; }
  [[noreturn]] void Exit(int code) override { throw ProgramEnded{code}; }

 private:
  struct Key {
    std::uint8_t byte;
    std::uint64_t due;
  };
  std::deque<Key> keys_;
  std::deque<std::optional<MouseReport>> mouse_;  // nullopt ends a batch
  std::uint64_t emptyPolls_ = 0;
};

// Sets up a fresh in-memory machine for a test: a blank screen, the console started, the
// backend installed. Each subsystem's own Reset functions are called by the tests' fixtures.
MemoryBackend& FreshMemoryMachine();

}  // namespace platform
