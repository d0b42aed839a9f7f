// Reading and saving a personal word list: plain lines, hunspell's personal dictionaries
// (word/FLAGS, *forbidden) and aspell's personal_ws-1.1 files.
#include "tools/personal_words.h"

#include <algorithm>

#include "platform/random_access.h"
#include "platform/safe_save.h"
#include "tools/word_rules.h"

namespace tools {
namespace {

// Loads a personal list as raw bytes plus the words found in them, derives sorted texts for
// lookups, and saves by writing those bytes back followed by the additions. Keeping the bytes is
// what preserves flags, forbidden entries and line ends that the parsed words drop.
constexpr std::string_view AspellHeader = "personal_ws-1.1";

std::string_view WordOfLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '*') return {};  // hunspell's forbidden words
  // "word/FLAGS" gives "word"; without a slash, find returns npos and substr keeps the whole line.
  return line.substr(0, line.find('/'));
}

}  // namespace

bool LoadPersonalWords(std::string_view name, PersonalWords& list, std::string& failure) {
  list = PersonalWords{};
  platform::WholeFile read = platform::ReadWholeFile(name, list.bytes, failure);
  // A missing file counts as success and leaves the list empty.
  if (read == platform::WholeFile::Missing) return true;
  if (read == platform::WholeFile::Failed) return false;
  std::string_view rest = list.bytes;
  bool first = true;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack its LF; taking all that remains then ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    bool header = first && line.starts_with(AspellHeader);
    first = false;
    std::string_view word = WordOfLine(line);
    if (!header && !word.empty()) list.words.emplace_back(word);
  }
  return true;
}

std::vector<std::string> PersonalTexts(const PersonalWords& list) {
  std::vector<std::string> texts;
  for (const std::string& word : list.words) texts.push_back(DictionaryText(word));
  // unique drops only neighbours that are equal, so the sort has to come first.
  std::sort(texts.begin(), texts.end(), TextLess);
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

// The list is not updated here, so added must hold every word added since it was loaded, not just
// those since the last save.
bool SavePersonalWords(std::string_view name, const PersonalWords& list,
                       const std::vector<std::string>& added, std::string& failure) {
  platform::SafeSave save;
  if (!platform::BeginSafeSave(save, name)) {
    failure = save.failure;
    return false;
  }
  platform::SafeSaveWrite(save, list.bytes);
  // Without this, a file ending in "cat" with no LF would join the first added word "dog" as
  // "catdog".
  if (!list.bytes.empty() && list.bytes.back() != '\n') platform::SafeSaveWrite(save, "\n");
  for (const std::string& word : added) {
    platform::SafeSaveWrite(save, word);
    platform::SafeSaveWrite(save, "\n");
  }
  if (platform::FinishSafeSave(save)) return true;
  failure = save.failure;
  return false;
}

}  // namespace tools
