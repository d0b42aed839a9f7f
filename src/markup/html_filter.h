// The HTML, XML and SGML filter: text and the attributes people read, without tags, comments,
// scripts, styles, code and entities.
#pragma once

#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace markup {

// Appends the prose of text[window] to `out`, the window read as a markup fragment on its own.
void KeepHtmlProse(std::string_view text, Range window, std::vector<Range>& out);

// The name of the element a start or end tag at text[at] ('<') names, lower-case ASCII and
// empty when it is no tag; `closing` tells an end tag.
std::string_view TagNameAt(std::string_view text, std::size_t at, std::size_t end, bool& closing);

// Elements whose content is code, not prose (<code>, <pre>, ...).
bool IsCodeElement(std::string_view lowerName);

}  // namespace markup
