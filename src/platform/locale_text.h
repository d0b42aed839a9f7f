// What the user's locale says about text on standard input and output.
#pragma once

namespace platform {

// True when the locale (LC_ALL, else LC_CTYPE, else LANG) names the UTF-8 character set.
bool LocaleIsUtf8();

}  // namespace platform
