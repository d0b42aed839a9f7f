// The prose of each markup mode before addresses are taken out; one source file per mode.
#pragma once

#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

std::vector<Range> MarkdownProse(std::string_view text);
std::vector<Range> HtmlProse(std::string_view text);
std::vector<Range> TexProse(std::string_view text);
std::vector<Range> EmailProse(std::string_view text);
std::vector<Range> NroffProse(std::string_view text);

}  // namespace markup
