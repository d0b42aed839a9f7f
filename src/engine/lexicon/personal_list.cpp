// Reading, looking up and writing back personal word lists.
#include "engine/lexicon/personal_list.h"

#include <algorithm>
#include <cerrno>

#include "engine/word_table.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/user_folders.h"

namespace lexicon {
namespace {

constexpr std::string_view AspellMagic = "personal_ws-1.1";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char HunspellForbidden = '*';
constexpr char HunspellFlags = '/';

// The magic must fill the line or be followed by a space, so "personal_ws-1.12 en 0" is read as an
// ordinary word line.
bool IsAspellHeader(std::string_view line) {
  return line.substr(0, AspellMagic.size()) == AspellMagic &&
         (line.size() == AspellMagic.size() || line[AspellMagic.size()] == ' ');
}

// The word of a hunspell line: before its flags; a forbidden word adds nothing.
std::string_view HunspellWord(std::string_view line) {
  if (!line.empty() && line.front() == HunspellForbidden) return {};
  // Without a slash find gives npos and the whole line is the word; "walk/S" gives "walk".
  return line.substr(0, line.find(HunspellFlags));
}

std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Rebuilds the lookup texts from the entries. It must run after every change to entries, since
// PersonalListHas searches sortedTexts by halves and would miss words in a stale or unsorted list.
void SortTexts(PersonalList& list) {
  list.sortedTexts.clear();
  for (const PersonalEntry& entry : list.entries)
    if (!entry.text.empty()) list.sortedTexts.push_back(entry.text);
  std::sort(list.sortedTexts.begin(), list.sortedTexts.end(), engine::TextLess);
  list.sortedTexts.erase(std::unique(list.sortedTexts.begin(), list.sortedTexts.end()),
                         list.sortedTexts.end());
}

// The aspell header with its word count set.
std::string CountedHeader(const PersonalList& list) {
  std::string header = list.header.empty() ? std::string(AspellMagic) + " en 0" : list.header;
  // With five entries, "personal_ws-1.1 en 3 utf-8" has its spaces at 15, 18 and 20: the header up
  // to and including 18 is kept, "5" replaces the old count, and " utf-8" follows. The count takes
  // in entries whose text is empty, as they are written out too.
  std::size_t lang = header.find(' ');
  std::size_t count = lang == std::string::npos ? lang : header.find(' ', lang + 1);
  std::string words = std::to_string(list.entries.size());
  if (lang == std::string::npos) return header + " en " + words;
  if (count == std::string::npos) return header + " " + words;
  std::size_t end = header.find(' ', count + 1);
  return header.substr(0, count + 1) + words +
         (end == std::string::npos ? std::string() : header.substr(end));
}

}  // namespace

std::string DefaultPersonalListPath() {
  std::string named = platform::EnvironmentValue(PersonalListVariable);
  if (!named.empty()) return named;
  std::string data = platform::UserDataFolder();
  return data.empty() ? std::string() : data + "/wordwarden/personal.txt";
}

std::string PersonalText(const engine::WordRule& rule, std::string_view word) {
  return engine::IsWholeWord(rule, word) ? engine::ComparedText(rule, word) : std::string();
}

PersonalList ParsePersonalList(std::string_view bytes, const engine::WordRule& rule) {
  PersonalList list;
  list.rule = &rule;
  list.byteOrderMark = bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark;
  // The mark goes before the first line is read, or it would hide an aspell header behind it.
  if (list.byteOrderMark) bytes.remove_prefix(ByteOrderMark.size());
  bool first = true;
  std::size_t crLfLines = 0, lfLines = 0;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    bool endedByCrLf = !line.empty() && line.back() == '\r';
    if (endedByCrLf) line.remove_suffix(1);
    // Only lines ended by LF are counted; a last line without one votes for neither style.
    if (end != std::string_view::npos) ++(endedByCrLf ? crLfLines : lfLines);
    if (first && IsAspellHeader(line)) {
      list.format = PersonalFormat::Aspell;
      list.header = line;
      first = false;
      continue;
    }
    // Even a blank first line ends the chance of a header, so the magic further down is an entry
    // like another.
    first = false;
    // Blank lines make no entry and so are not written back.
    if (TrimmedLine(line).empty()) continue;
    std::string_view word = TrimmedLine(line);
    // In an aspell list '*' and '/' have no special meaning, so the trimmed line is taken whole.
    if (list.format == PersonalFormat::WordPerLine) word = HunspellWord(word);
    list.entries.push_back({std::string(line), PersonalText(rule, word)});
  }
  // A tie, or a file with no line ends, gives LF.
  list.crLf = crLfLines > lfLines;
  SortTexts(list);
  return list;
}

bool PersonalListHas(const PersonalList& list, std::string_view key) {
  auto found = std::lower_bound(
      list.sortedTexts.begin(), list.sortedTexts.end(), key,
      [](const std::string& a, std::string_view b) { return engine::TextLess(a, b); });
  return found != list.sortedTexts.end() && *found == key;
}

bool AddPersonalWord(PersonalList& list, std::string_view word) {
  std::string text = PersonalText(*list.rule, word);
  // A word with an empty text has nothing to be compared by, so it is added even when the same
  // word is there already.
  if (!text.empty() && PersonalListHas(list, text)) return false;
  list.entries.push_back({std::string(word), text});
  // Sorted anew at each addition, so that a repeat later in the same batch of words is found.
  SortTexts(list);
  return true;
}

std::string PersonalListBytes(const PersonalList& list) {
  const char* lineEnd = list.crLf ? "\r\n" : "\n";
  std::string bytes(list.byteOrderMark ? ByteOrderMark : std::string_view());
  if (list.format == PersonalFormat::Aspell) bytes += CountedHeader(list) + lineEnd;
  // Each entry gets a line end, so a file whose last line had none gains one.
  for (const PersonalEntry& entry : list.entries) bytes += entry.written + lineEnd;
  return bytes;
}

platform::Result<PersonalList> LoadPersonalList(std::string_view name,
                                                const engine::WordRule& rule) {
  std::string bytes;
  int error = 0;
  if (!platform::ReadWholeFile(name, bytes, error))
    return platform::FileFailure(std::string(name), error);
  return ParsePersonalList(bytes, rule);
}

platform::Outcome SaveAddedWords(std::string_view name, const std::vector<std::string>& added,
                                 PersonalList& list) {
  platform::SafeSave save;
  platform::FolderLock lock;
  if (platform::BeginSafeSave(save, name)) {
    // Locked before the file is read, so that another save under this lock cannot fall between the
    // reading and the rename and be lost.
    platform::LockFolderOf(lock, save.target);
    platform::Result<PersonalList> onDisk = LoadPersonalList(save.target, *list.rule);
    PersonalList merged = onDisk ? std::move(*onDisk) : PersonalList{};
    merged.rule = list.rule;
    // A missing file just starts an empty list. After any other error the save is marked failed,
    // or a file that exists but could not be read would be replaced by the added words alone.
    if (!onDisk && onDisk.Error().error != ENOENT)
      platform::FailSafeSave(save, platform::ErrorReason(onDisk.Error().error));
    for (const std::string& word : added) AddPersonalWord(merged, word);
    platform::SafeSaveWrite(save, PersonalListBytes(merged));
    // The caller's list stays as it was unless the save succeeds.
    if (platform::FinishSafeSave(save)) list = std::move(merged);
  }
  platform::Unlock(lock);  // only once the rename has replaced the file
  // Reached as well when the save could not begin; failure then holds the reason.
  if (save.failure.empty()) return std::nullopt;
  return platform::Failure{{}, 0, save.failure};
}

}  // namespace lexicon
