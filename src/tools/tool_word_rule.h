// The word rule the tools find words by: chosen here once for the lister, its pipe mode and the
// dictionary maker, and handed down from each program's top as a value to every place that
// finds words.
#pragma once

#include "engine/word_rule.h"

namespace tools {

inline const engine::WordRule& ToolWordRule() {
  return engine::ByteWordRule;
}

}  // namespace tools
