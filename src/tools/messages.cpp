// The tools' messages, through the platform's standard error.
#include "tools/messages.h"

#include <string>

#include "platform/pc/failure.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/standard_streams.h"

namespace tools {

// Builds each message as one string and hands it over in a single call, with only the name passed
// through Printable.
void Complain(std::string_view program, std::string_view name, std::string_view reason) {
  platform::PrintToStandardError(std::string(program) + ": " + platform::Printable(name) + ": " +
                                 std::string(reason) + "\n");
}

// A named failure goes through the other overload, so both give names the same form.
void Complain(std::string_view program, const platform::Failure& failure) {
  if (failure.name.empty())
    platform::PrintToStandardError(std::string(program) + ": " + failure.Reason() + "\n");
  else
    Complain(program, failure.name, failure.Reason());
}

}  // namespace tools
