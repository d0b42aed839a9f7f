// Judging a dictionary file by its first line.
#include "engine/lexicon/dictionary_format.h"

#include <cstdint>

namespace lexicon {
namespace {

constexpr std::string_view HowToMakeOne = "; make one with 'wordwarden-dict WORDLIST NAME.DAT'";

}  // namespace

std::optional<std::string> NotADictionaryReason(std::string_view head) {
  head = TextPart(head);
  // Whichever of CR and LF comes first ends the line: "CAT\r\n" gives 3, the CR, and passes, while
  // "CAT\n" gives 3, the LF, and is refused.
  std::size_t end = std::min(LineStop(head), head.find(LineFeed));
  if (end != std::string_view::npos && head[end] == LineFeed)
    return "not a dictionary (its lines end in LF alone, not CR LF)" + std::string(HowToMakeOne);
  // With no line end in the head, end is npos and all of it is judged; an empty head passes.
  if (HoldsLowerCase(head.substr(0, end)))
    return "not a dictionary (its first line holds lower case)" + std::string(HowToMakeOne);
  return std::nullopt;
}

std::optional<std::string> NotADictionaryReason(platform::InputStream& file) {
  std::string head(DictionaryHeadBytes, '\0');
  std::size_t got = 0;
  // A read may return fewer bytes than asked, so it repeats; an error or the file's end leaves a
  // shorter head to judge.
  while (got < head.size()) {
    long read = platform::ReadInputAt(file, got, reinterpret_cast<std::uint8_t*>(head.data() + got),
                                      head.size() - got);
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  head.resize(got);
  return NotADictionaryReason(head);
}

std::optional<std::string> NotADictionaryFile(std::string_view name) {
  platform::InputStream file;
  if (!platform::OpenInput(file, name)) return std::nullopt;
  // Input that is not seekable gets no verdict, as the check needs positioned reads.
  std::optional<std::string> reason =
      file.seekable ? NotADictionaryReason(file) : std::optional<std::string>();
  platform::CloseInput(file);
  return reason;
}

}  // namespace lexicon
