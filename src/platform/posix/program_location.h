// Where the running program lies, so that its data can be found beside it wherever it is
// installed.
#pragma once

#include <string>

namespace platform {

// The folder holding the running program's file, every link resolved; empty when the system
// cannot tell.
std::string ProgramDirectory();

// Whether folder is root or lies below it, both taken as the system resolves them; false when
// either is empty.
bool LiesWithin(const std::string& folder, const std::string& root);

}  // namespace platform
