// Standard output through the backend.
#include "platform/standard_output.h"

#include "platform/backend.h"

namespace platform {

bool StandardOutputIsTerminal() {
  return ActiveBackend().StandardOutputIsTerminal();
}

bool WriteStandardOutput(std::string_view bytes) {
  return ActiveBackend().WriteStandardOutput(bytes);
}

}  // namespace platform
