// What the tools tell the user on standard error: every line starts with the program's name,
// so a script running several tools can tell who spoke.
#pragma once

#include <string>
#include <string_view>

#include "platform/pc/failure.h"

namespace tools {

// "PROGRAM: NAME: REASON", the name made printable: the form editors and scripts read.
void Complain(std::string_view program, std::string_view name, std::string_view reason);
// The same for a failure; one that names nothing is "PROGRAM: REASON".
void Complain(std::string_view program, const platform::Failure& failure);

}  // namespace tools
