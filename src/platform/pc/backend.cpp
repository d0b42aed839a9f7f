// Which backend the program runs on.
#include "platform/pc/backend.h"

#include <cstdlib>

namespace platform {
namespace {
Backend* active = nullptr;
}

Backend& ActiveBackend() {
  if (!active) std::abort();
  return *active;
}
void UseBackend(Backend& backend) {
  active = &backend;
}
bool HasBackend() {
  return active != nullptr;
}

}  // namespace platform
