// The word rule the tools find words by: chosen here once for the lister, its pipe mode, the
// dictionary maker and the language server, and handed down from each program's top as a value
// to every place that finds words.
#pragma once

#include "engine/word_rule.h"
#include "platform/posix/input_stream.h"

namespace tools {

// Unicode words in a UTF-8 locale, ASCII ones in any other; the locale is read at the first
// call, which each program makes at its start.
inline const engine::WordRule& ToolWordRule() {
  static const bool utf8 = platform::LocaleIsUtf8();
  return utf8 ? engine::UnicodeWordRule : engine::AsciiWordRule;
}

// The PC console screen's rule, for --like-screen.
inline const engine::WordRule& ScreenWordRule() {
  return engine::ByteWordRule;
}

}  // namespace tools
