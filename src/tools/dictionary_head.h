// Telling a dictionary from a word list by its first line, so a word list given where a
// dictionary belongs is refused with how to make one, instead of flagging every word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/posix/input_stream.h"

namespace tools {

// Enough to hold a dictionary's first line and its line end many times over.
constexpr std::size_t DictionaryHeadBytes = 4096;

// Why a file starting with these bytes cannot be a dictionary, or empty when it may be one.
// Its first line must end in CR, not LF alone, and hold no lower case: such a line matches no
// word, and a file of them is a word list.
std::string NotADictionaryReason(std::string_view head);
// The same for an opened regular file, read at its start without moving its reader.
std::string NotADictionaryReason(platform::InputStream& file);
// The same for a named regular file; empty too when it cannot be read, for its reader to say.
std::string NotADictionaryFile(std::string_view name);

}  // namespace tools
