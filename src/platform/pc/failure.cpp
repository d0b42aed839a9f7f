// A failure's reason in words.
#include "platform/pc/failure.h"

#include <cerrno>
#include <cstring>

namespace platform {

// A stored message wins over the system's text for the number, and only ESPIPE is given a message
// of its own here.
std::string Failure::Reason() const {
  if (!message.empty() || error == 0) return message;
  return std::strerror(error);
}

Failure FileFailure(std::string name, int error) {
  return {std::move(name), error, error == ESPIPE ? "not a regular file" : std::string()};
}

}  // namespace platform
