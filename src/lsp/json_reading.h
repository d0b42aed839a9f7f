// Parsing a message into JSON with its strings moved, not copied, out of the parser: a
// document's text of many megabytes is held once.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace lsp {

// False when the bytes are no JSON text.
bool ParseJson(std::string_view bytes, nlohmann::json& into);

}  // namespace lsp
