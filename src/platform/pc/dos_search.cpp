// The directory search over opendir/readdir, one entry's status read as it is delivered; in
// Linux text the names are read first and handed out in their order.
#include "platform/pc/dos_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "platform/pc/console_mode.h"
#include "platform/pc/dos_errors.h"

namespace platform {

// "." and ".." are handed out before the directory's own entries, because the system gives
// them in no particular place; the root has neither.
enum class SearchStage { Dot, DotDot, Entries };

struct SearchStream {
  DIR* dir = nullptr;
  std::string mask;
  std::uint8_t attrMask = 0;
  SearchStage stage = SearchStage::Entries;
  bool statusPending = false;  // the entry delivered last was given by name only
  // The directory's names in byte order, when they are handed out in order; the next to go.
  bool inNameOrder = false;
  std::vector<std::string> names;
  std::size_t nextName = 0;
};

namespace {

constexpr std::uint8_t AttrNeedsMask = AttrHidden | AttrSystem | AttrDirectory;

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match with backtracking to the last "*".
bool Glob(std::string_view mask, std::string_view name) {
  std::size_t m = 0, n = 0, starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
      ++m;
      ++n;
    } else if (starAt != std::string_view::npos) {
      m = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool HasDot(std::string_view name) {
  return name.find('.') != std::string_view::npos;
}

bool IsDotEntry(std::string_view name) {
  return name == "." || name == "..";
}

bool IsRootDirectory(int fd) {
  struct stat self, parent;
  if (::fstatat(fd, ".", &self, 0) != 0 || ::fstatat(fd, "..", &parent, 0) != 0) return false;
  return self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

std::uint8_t AttrOf(int fd, const char* name, const struct stat& info, int follow) {
  std::uint8_t attr = 0;
  if (S_ISDIR(info.st_mode)) attr |= AttrDirectory;
  if (S_ISREG(info.st_mode)) attr |= AttrArchive;
  if (name[0] == '.' && !IsDotEntry(name)) attr |= AttrHidden;
  if (::faccessat(fd, name, W_OK, AT_EACCESS | follow) != 0) attr |= AttrReadOnly;
  return attr;
}

std::int64_t SizeOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode) || info.st_size < 0) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

// The entry's status, following a symbolic link when it leads somewhere; false when the entry
// went away after it was listed.
bool ReadEntry(int fd, const char* name, SearchRecord& entry) {
  struct stat info;
  int follow = 0;
  if (::fstatat(fd, name, &info, follow) != 0) {
    follow = AT_SYMLINK_NOFOLLOW;
    if (::fstatat(fd, name, &info, follow) != 0) return false;
  }
  entry.Name.Assign(name);
  entry.Attr = AttrOf(fd, name, info, follow);
  entry.Size = SizeOf(info);
  entry.Time = PackedLocalTime(static_cast<long long>(info.st_mtime));
  return true;
}

// The next name of the directory, "." and ".." first; nullptr at the end.
const char* NextName(SearchStream& stream) {
  switch (stream.stage) {
    case SearchStage::Dot:
      stream.stage = SearchStage::DotDot;
      return ".";
    case SearchStage::DotDot:
      stream.stage = SearchStage::Entries;
      return "..";
    case SearchStage::Entries:
      break;
  }
  if (stream.inNameOrder)
    return stream.nextName < stream.names.size() ? stream.names[stream.nextName++].c_str()
                                                 : nullptr;
  while (const dirent* d = ::readdir(stream.dir))
    if (!IsDotEntry(d->d_name)) return d->d_name;
  return nullptr;
}

// Every name but "." and "..", sorted as unsigned bytes: "B" before "a", "a" before "a.txt".
void ReadNamesInOrder(SearchStream& stream) {
  while (const dirent* d = ::readdir(stream.dir))
    if (!IsDotEntry(d->d_name)) stream.names.emplace_back(d->d_name);
  std::sort(stream.names.begin(), stream.names.end());
  stream.inNameOrder = true;
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*")
    return Glob(mask, name) || (!HasDot(name) && Glob(mask.substr(0, mask.size() - 2), name));
  if (!mask.empty() && mask.back() == '.')
    return !HasDot(name) && Glob(mask.substr(0, mask.size() - 1), name);
  return Glob(mask, name);
}

std::uint32_t PackedLocalTime(long long seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  int year = PackedFirstYear, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  if (::localtime_r(&t, &local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  if (year < PackedFirstYear) {
    year = PackedFirstYear, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  } else if (year > PackedLastYear) {
    year = PackedLastYear, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  std::uint32_t date = (static_cast<std::uint32_t>(year - PackedFirstYear) << 9) |
                       (static_cast<std::uint32_t>(month) << 5) | static_cast<std::uint32_t>(day);
  std::uint32_t time = (static_cast<std::uint32_t>(hour) << 11) |
                       (static_cast<std::uint32_t>(minute) << 5) |
                       static_cast<std::uint32_t>(second / 2);
  return date << 16 | time;
}

int FindFirst(SearchRecord& search, std::string_view pattern, std::uint8_t attrMask) {
  EndSearch(search);
  std::size_t slash = pattern.rfind('/');
  std::string directory =
      slash == std::string_view::npos ? "." : std::string(pattern.substr(0, slash + 1));
  std::string_view mask = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return DosErrorFromErrno(errno);
  auto* stream = new SearchStream;
  stream->dir = dir;
  stream->mask = std::string(mask);
  stream->attrMask = attrMask;
  if (!IsRootDirectory(::dirfd(dir))) stream->stage = SearchStage::Dot;
  if (ListsNamesInOrder()) ReadNamesInOrder(*stream);
  search.Stream = stream;
  return FindNext(search);
}

int FindNext(SearchRecord& search) {
  SearchStream* stream = search.Stream;
  if (stream == nullptr) return DosNoMoreFiles;
  int fd = ::dirfd(stream->dir);
  // Only a mask that leaves out some kind of entry needs the status to tell which.
  bool nameEnough = search.NamesOnly && (stream->attrMask & AttrNeedsMask) == AttrNeedsMask;
  SearchRecord found;
  while (const char* name = NextName(*stream)) {
    if (!MaskMatches(stream->mask, name)) continue;
    if (nameEnough) {
      search.Name.Assign(name);
      stream->statusPending = true;
      return 0;
    }
    if (!ReadEntry(fd, name, found)) continue;
    if (found.Attr & AttrNeedsMask & ~stream->attrMask) continue;
    search.Name = found.Name;
    search.Attr = found.Attr;
    search.Size = found.Size;
    search.Time = found.Time;
    stream->statusPending = false;
    return 0;
  }
  return DosNoMoreFiles;
}

void CompleteEntry(SearchRecord& search) {
  SearchStream* stream = search.Stream;
  if (stream == nullptr || !stream->statusPending) return;
  stream->statusPending = false;
  SearchRecord found;
  // Gone since it was listed: it stays a name without a status.
  if (!ReadEntry(::dirfd(stream->dir), search.Name.Str().c_str(), found)) found = SearchRecord{};
  search.Attr = found.Attr;
  search.Size = found.Size;
  search.Time = found.Time;
}

void EndSearch(SearchRecord& search) {
  if (search.Stream == nullptr) return;
  ::closedir(search.Stream->dir);
  delete search.Stream;
  search.Stream = nullptr;
}

}  // namespace platform
