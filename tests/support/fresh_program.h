// A fresh in-memory machine with the program's screen, mouse and shell state back at load, as
// the screen tests of the upper subsystems start from.
#pragma once

#include "platform/memory_backend.h"
#include "screen/direct_video.h"
#include "screen/mouse_input.h"
#include "shell/shell.h"

namespace testing_support {

inline platform::MemoryBackend& FreshProgram() {
  platform::MemoryBackend& backend = platform::FreshMemoryMachine();
  screen::ResetDirectVideo();
  screen::ResetMouseInput();
  shell::ResetShell();
  return backend;
}

}  // namespace testing_support
