// Judging a dictionary file by its first line.
#include "tools/dictionary_head.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc/dos_files.h"

namespace tools {
namespace {

// Decides from a file's first bytes whether it can be a dictionary, answering with the reason it
// cannot, or with an empty string. The overload taking a name opens the file and passes it to the
// stream overload, which gathers the head for the overload that judges the text.
constexpr std::string_view HowToMakeOne = "; make one with 'wordwarden-dict WORDLIST NAME.DAT'";

}  // namespace

std::string NotADictionaryReason(std::string_view head) {
  head = head.substr(0, head.find(static_cast<char>(platform::CtrlZ)));
  std::size_t end = head.find_first_of("\r\n");
  // The word 'apple' ended by LF alone is refused here, ended by CR LF for its lower case below;
  // 'APPLE' with CR LF passes.
  if (end != std::string_view::npos && head[end] == '\n')
    return "not a dictionary (its lines end in LF alone, not CR LF)" + std::string(HowToMakeOne);
  std::string_view first = head.substr(0, end);
  if (std::any_of(first.begin(), first.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return "not a dictionary (its first line holds lower case)" + std::string(HowToMakeOne);
  return {};
}

std::string NotADictionaryReason(platform::InputStream& file) {
  std::string head(DictionaryHeadBytes, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    long read = platform::ReadInputAt(file, got, reinterpret_cast<std::uint8_t*>(head.data() + got),
                                      head.size() - got);
    // A read error counts as the end of the file: the bytes read before it are still judged.
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  head.resize(got);
  return NotADictionaryReason(head);
}

std::string NotADictionaryFile(std::string_view name) {
  platform::InputStream file;
  if (!platform::OpenInput(file, name)) return {};
  std::string reason = file.seekable ? NotADictionaryReason(file) : std::string();
  platform::CloseInput(file);
  return reason;
}

}  // namespace tools
