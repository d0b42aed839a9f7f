// The address filter's first, plain form, which the tests compare the fast one with.
#pragma once

#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup::reference {

// The parts of `kept` that are not addresses, appended to `out`, found by reading every byte.
void KeepWithoutAddressesByteByByte(std::string_view text, Range kept, std::vector<Range>& out);

}  // namespace markup::reference
