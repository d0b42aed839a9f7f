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

// The reason for an error number: the system's text, but "not a regular file" where a name had
// to be one (the platform's ESPIPE), for every tool alike.
std::string FailureReason(int error);

}  // namespace tools
