// The directory search (find first, find next) on POSIX directory reading: entries in the order
// the system gives them (in Linux text, in the order of their names), matched against a PC-style
// wildcard mask, with DOS attribute bytes, 64-bit sizes and packed local dates and times.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/bounded_string.h"

namespace platform {

// Every name a Linux directory can hold fits whole (NAME_MAX).
constexpr std::size_t FileNameCapacity = 255;
using FileName = BoundedString<FileNameCapacity>;

constexpr std::uint8_t AttrReadOnly = 0x01;
constexpr std::uint8_t AttrHidden = 0x02;
constexpr std::uint8_t AttrSystem = 0x04;
constexpr std::uint8_t AttrVolumeLabel = 0x08;
constexpr std::uint8_t AttrDirectory = 0x10;
constexpr std::uint8_t AttrArchive = 0x20;

// Packed dates can hold the years 1980..2107 only.
constexpr int PackedFirstYear = 1980;
constexpr int PackedLastYear = 2107;

struct SearchStream;  // the open directory, private to the search

// The one directory search in progress and the entry its last successful find delivered.
struct SearchRecord {
  FileName Name;
  std::uint8_t Attr = 0;
  std::int64_t Size = 0;
  std::uint32_t Time = 0;  // DOS packed: date in the high 16 bits, time in the low
  // While set, a find gives the name alone, sparing a caller that only counts entries the
  // status read of each; the other fields keep older values until CompleteEntry.
  bool NamesOnly = false;
  SearchStream* Stream = nullptr;
};

// Starts a new search, ending any earlier one in the record. The pattern is a directory that
// ends with "/" followed by a mask. In a directory other than the root "." and ".." come first;
// in Linux text the other entries follow by name, as unsigned bytes, directories among files.
// 0 and the first entry, DOS error 18 when nothing matches, or the error that kept the
// directory from being read.
int FindFirst(SearchRecord& search, std::string_view pattern, std::uint8_t attrMask);
// 0 and the next entry, or 18 with the entry fields left as they were.
int FindNext(SearchRecord& search);
// Reads the status of the entry delivered last, when it was given by name only.
void CompleteEntry(SearchRecord& search);
// Gives back the open directory; the entry fields stay.
void EndSearch(SearchRecord& search);

// The PC directory search's wildcards, without regard to case: "?" is any one character, "*"
// any run, and a mask ending in ".*" also takes names without a dot ("*.*" takes every name).
bool MaskMatches(std::string_view mask, std::string_view name);
// Seconds since the epoch, as local time in the packed format, kept within 1980..2107.
std::uint32_t PackedLocalTime(long long seconds);

}  // namespace platform
