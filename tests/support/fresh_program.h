// The one fresh-program reset every fixture starts from: a new in-memory machine and every
// subsystem's state as at load, so that no test sees what another left behind.
#pragma once

#include "check/check_driver.h"
#include "engine/lexicon/master_dictionary.h"
#include "screen/direct_video.h"
#include "screen/mouse_input.h"
#include "shell/shell.h"
#include "support/memory_backend.h"

namespace testing_support {

inline platform::MemoryBackend& FreshProgram() {
  platform::MemoryBackend& backend = platform::FreshMemoryMachine();
  screen::ResetDirectVideo();
  screen::ResetMouseInput();
  lexicon::ResetMasterDictionary();
  check::EditMenu = screen::Menu{};
  shell::ResetShell();
  return backend;
}

}  // namespace testing_support
