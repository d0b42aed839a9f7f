// The address filter: URLs, www hosts, e-mail addresses and file paths are not prose.
#pragma once

#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

// Appends the parts of `kept` that are not addresses to `out`.
void KeepWithoutAddresses(std::string_view text, Range kept, std::vector<Range>& out);

}  // namespace markup
