// Escaping names for messages.
#include "platform/pc/printable.h"

namespace platform {

// Works byte by byte, so a newline becomes \x0a and a two-byte UTF-8 character two escapes; the
// limit counts bytes of the source, not of the longer result.
std::string Printable(std::string_view text, std::size_t limit) {
  static const char hex[] = "0123456789abcdef";
  std::string shown;
  for (char c : text.substr(0, limit)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      shown.push_back(c);
    } else {
      shown += "\\x";
      shown.push_back(hex[byte >> 4]);
      shown.push_back(hex[byte & 15]);
    }
  }
  if (text.size() > limit) shown += "...";
  return shown;
}

}  // namespace platform
