// The locale's character set from the environment, as the C library would choose it: the first
// of LC_ALL, LC_CTYPE and LANG that is set. Read from the names, so that a statically linked
// tool needs no locale files.
#include "platform/locale_text.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

bool LocaleIsUtf8() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string name;
    for (const char* c = value; *c; ++c)
      if (*c != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return name.find(".utf8") != std::string::npos;
  }
  return false;
}

}  // namespace platform
