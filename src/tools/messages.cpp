// The tools' messages, through the platform's standard error.
#include "tools/messages.h"

#include <cerrno>
#include <string>

#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/standard_streams.h"

namespace tools {

void Complain(std::string_view program, std::string_view name, std::string_view reason) {
  platform::PrintToStandardError(std::string(program) + ": " + platform::Printable(name) + ": " +
                                 std::string(reason) + "\n");
}

std::string FailureReason(int error) {
  return error == ESPIPE ? "not a regular file" : platform::SystemReason(error);
}

}  // namespace tools
