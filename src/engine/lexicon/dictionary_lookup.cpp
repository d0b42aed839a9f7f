// Binary search over the dictionary file's lines by positioned reads.
#include "engine/lexicon/dictionary_lookup.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/lexicon/dictionary_format.h"
#include "engine/word_table.h"

namespace lexicon {
namespace {

constexpr std::size_t ScanChunkBytes = 64 * 1024;
// One read takes a whole line of a valid dictionary and its line end.
constexpr std::size_t LineReadBytes = 2 * ComparedLineBytes;
constexpr std::size_t ProbeCacheNodes = (std::size_t{1} << ProbeCacheDepth) - 1;
// What one read takes, for the probes and walks after it that land inside.
constexpr std::size_t WindowBytes = 4096;

using Words = std::vector<std::string>;
using WordIndex = std::size_t;

// The string order (TextLess), inline: the searches compare more than they do anything else.
struct Less {
  bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size()), i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

void Learn(Probe& probe, std::string_view word, bool found, std::string_view before,
           std::string_view after) {
  probe.found = probe.found || found;
  std::size_t shared = std::max(CommonPrefix(word, before), CommonPrefix(word, after));
  probe.sharedPrefix = std::max(probe.sharedPrefix, shared);
}

// Up to size bytes from offset; fewer only at the end; -1 on a read error.
long ReadAt(platform::InputStream& file, std::uint64_t offset, char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    long got = platform::ReadInputAt(file, offset + done,
                                     reinterpret_cast<std::uint8_t*>(into + done), size - done);
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

struct Line {
  std::string text;        // its compared part
  std::uint64_t next = 0;  // where the line after it starts
};

class Search {
 public:
  Search(SortedDictionary& dictionary, const Words& words, std::vector<Probe>& probes)
      : dictionary_(dictionary), words_(words), probes_(probes) {}

  platform::Outcome Run() {
    Range(0, dictionary_.end, 0, words_.size(), "", "", 0, 0);
    return failure_;
  }

 private:
  // Up to size bytes from offset, below the end of the text; fewer only where the file ended.
  long Read(std::uint64_t offset, char* into, std::size_t size) {
    std::string_view bytes = Window(offset, offset + size);
    std::memcpy(into, bytes.data(), bytes.size());
    return static_cast<long>(bytes.size());
  }

  // The bytes of [lo, hi), a small range below the end of the text. The probes and walks of a
  // batch go up the file and often land close together, so one read takes an aligned window
  // around them and serves those that follow inside it.
  std::string_view Window(std::uint64_t lo, std::uint64_t hi) {
    if (lo < windowStart_ || hi > windowStart_ + window_.size()) {
      std::uint64_t start = lo - lo % WindowBytes;
      if (hi > start + WindowBytes) start = lo;
      std::uint64_t end = std::max(hi, std::min(dictionary_.end, start + WindowBytes));
      window_.resize(static_cast<std::size_t>(end - start));
      long got = ReadAt(dictionary_.file, start, window_.data(), window_.size());
      if (got < 0) Fail(platform::FileFailure(dictionary_.name, dictionary_.file.error));
      // Every byte asked for lies below the end found at the start.
      if (got >= 0 && static_cast<std::size_t>(got) < window_.size())
        Fail({dictionary_.name, 0, "shorter than when it was opened"});
      window_.resize(static_cast<std::size_t>(std::max(got, 0L)));
      windowStart_ = start;
    }
    if (lo >= windowStart_ + window_.size()) return {};  // the file ended early
    return std::string_view(window_).substr(static_cast<std::size_t>(lo - windowStart_),
                                            static_cast<std::size_t>(hi - lo));
  }

  // The first failure only: the search ends at it.
  void Fail(platform::Failure failure) {
    if (!failure_) failure_ = std::move(failure);
  }

  // The line starting at start, which lies below limit.
  Line LineAt(std::uint64_t start, std::uint64_t limit) {
    Line line;
    char bytes[LineReadBytes];
    for (std::uint64_t at = start; at < limit;) {
      std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(LineReadBytes, limit - at));
      long got = Read(at, bytes, want);
      if (got <= 0) break;
      std::size_t stop = LineStop(std::string_view(bytes, static_cast<std::size_t>(got)));
      bool ended = stop != std::string_view::npos;
      std::size_t content = ended ? stop : static_cast<std::size_t>(got);
      if (line.text.size() < ComparedLineBytes)
        line.text.append(bytes, std::min(content, ComparedLineBytes - line.text.size()));
      if (!ended) {
        at += static_cast<std::uint64_t>(got);
        continue;
      }
      at += content + 1;
      if (at < limit &&
          (content + 1 < static_cast<std::size_t>(got) ? EndsLineEnd(bytes[content + 1])
                                                       : NextByteIsLineFeed(at)))
        ++at;
      line.next = at;
      return line;
    }
    line.next = limit;
    return line;
  }

  bool NextByteIsLineFeed(std::uint64_t at) {
    char byte = 0;
    return Read(at, &byte, 1) == 1 && EndsLineEnd(byte);
  }

  // The first line start after the CR found at or after from, or limit.
  std::uint64_t NextLineStart(std::uint64_t from, std::uint64_t limit) {
    return LineAt(from, limit).next;
  }

  // The first line that is not empty from the middle of [lo, hi) on; its start is hi if none.
  ProbedLine ProbeRange(std::uint64_t lo, std::uint64_t hi) {
    ProbedLine probe;
    probe.start = NextLineStart(lo + (hi - lo) / 2, hi);
    for (; probe.start < hi; probe.start = probe.next) {
      Line line = LineAt(probe.start, hi);
      probe.next = line.next;
      if (!line.text.empty()) {
        probe.text = std::move(line.text);
        break;
      }
    }
    return probe;
  }

  const ProbedLine& CachedProbe(std::uint64_t lo, std::uint64_t hi, std::size_t node) {
    if (dictionary_.probed.empty()) {
      dictionary_.probed.resize(ProbeCacheNodes);
      dictionary_.probedKnown.assign(ProbeCacheNodes, false);
    }
    if (!dictionary_.probedKnown[node]) {
      dictionary_.probed[node] = ProbeRange(lo, hi);
      dictionary_.probedKnown[node] = true;
    }
    return dictionary_.probed[node];
  }

  // Words [first, last) lie after the line before (or at the start) and before the line after.
  void Range(std::uint64_t lo, std::uint64_t hi, WordIndex first, WordIndex last,
             std::string_view before, std::string_view after, int depth, std::size_t node) {
    if (first == last || failure_) return;
    if (hi - lo <= LookupBlockBytes) return Walk(lo, hi, first, last, before, after);
    ProbedLine probe;
    const ProbedLine& line =
        depth < ProbeCacheDepth ? CachedProbe(lo, hi, node) : (probe = ProbeRange(lo, hi));
    std::uint64_t middle = line.start;
    if (middle >= hi) return WalkLineByLine(lo, hi, first, last, before, after);
    auto begin = words_.begin();
    WordIndex below = std::lower_bound(begin + first, begin + last, line.text, Less{}) - begin;
    WordIndex above = below;
    if (above < last && words_[above] == line.text) {
      Learn(probes_[above], words_[above], true, line.text, line.text);
      ++above;
    }
    Range(lo, middle, first, below, before, line.text, depth + 1, 2 * node + 1);
    Range(line.next, hi, above, last, line.text, after, depth + 1, 2 * node + 2);
  }

  // A small range: one read, then a merge of its lines with the words.
  void Walk(std::uint64_t lo, std::uint64_t hi, WordIndex first, WordIndex last,
            std::string_view before, std::string_view after) {
    std::string_view block = Window(lo, hi);
    std::vector<std::string_view>& lines = lines_;  // kept, so that walks need not allocate
    lines.clear();
    ForEachLine(block, [&](std::string_view text) {
      if (!text.empty()) lines.push_back(text);
    });
    Merge(lines, first, last, before, after);
  }

  // A range holding a line too long for the probes to split: its lines one read each.
  void WalkLineByLine(std::uint64_t lo, std::uint64_t hi, WordIndex first, WordIndex last,
                      std::string_view before, std::string_view after) {
    std::vector<std::string> texts;
    for (std::uint64_t at = lo; at < hi;) {
      Line line = LineAt(at, hi);
      if (!line.text.empty()) texts.push_back(std::move(line.text));
      at = line.next;
    }
    Merge(std::vector<std::string_view>(texts.begin(), texts.end()), first, last, before, after);
  }

  void Merge(const std::vector<std::string_view>& lines, WordIndex first, WordIndex last,
             std::string_view before, std::string_view after) {
    auto line = lines.begin();
    for (WordIndex w = first; w < last; ++w) {
      std::string_view word = words_[w];
      line = std::lower_bound(line, lines.end(), word, Less{});
      std::size_t i = static_cast<std::size_t>(line - lines.begin());
      bool found = i < lines.size() && lines[i] == word;
      Learn(probes_[w], word, found, i > 0 ? lines[i - 1] : before,
            i < lines.size() ? lines[i] : after);
    }
  }

  SortedDictionary& dictionary_;
  const Words& words_;
  std::vector<Probe>& probes_;
  std::string window_;
  std::uint64_t windowStart_ = 0;
  std::vector<std::string_view> lines_;
  platform::Outcome failure_;
};

// Nothing after the first Ctrl-Z belongs to the dictionary, as for the scan.
platform::Outcome FindTextEnd(SortedDictionary& dictionary) {
  std::vector<char> chunk(ScanChunkBytes);
  std::uint64_t at = 0;
  for (;;) {
    long got = ReadAt(dictionary.file, at, chunk.data(), chunk.size());
    if (got < 0) return platform::Failure{dictionary.name, dictionary.file.error, {}};
    if (got == 0) break;
    std::string_view bytes(chunk.data(), static_cast<std::size_t>(got));
    std::size_t text = TextPart(bytes).size();
    if (text < bytes.size()) {
      dictionary.end = at + text;
      return std::nullopt;
    }
    at += static_cast<std::uint64_t>(got);
  }
  dictionary.end = at;
  return std::nullopt;
}

}  // namespace

platform::Outcome OpenSortedDictionary(SortedDictionary& dictionary, std::string_view name) {
  CloseSortedDictionary(dictionary);
  dictionary.name = std::string(name);
  // Searched by positioned reads, so only a regular file will do; a FIFO is not even opened.
  int reason = platform::NotRegularFileReason(name);
  if (reason == 0 && !platform::OpenInput(dictionary.file, name)) reason = dictionary.file.error;
  if (reason != 0) return platform::FileFailure(dictionary.name, reason);
  platform::Outcome failure = FindTextEnd(dictionary);
  if (failure) CloseSortedDictionary(dictionary);
  return failure;
}

SortedDictionary& SortedDictionary::operator=(SortedDictionary&& other) noexcept {
  if (this == &other) return *this;
  platform::CloseInput(file);
  name = std::move(other.name);
  file = std::exchange(other.file, platform::InputStream{});
  end = other.end;
  probed = std::move(other.probed);
  probedKnown = std::move(other.probedKnown);
  wordTree = std::move(other.wordTree);
  return *this;
}

void CloseSortedDictionary(SortedDictionary& dictionary) {
  platform::CloseInput(dictionary.file);
  dictionary.end = 0;
  dictionary.probed.clear();
  dictionary.probedKnown.clear();
  dictionary.wordTree.reset();
}

platform::Outcome LookUpSorted(SortedDictionary& dictionary, const Words& words,
                               std::vector<Probe>& probes) {
  probes.resize(words.size());
  return Search(dictionary, words, probes).Run();
}

void LookUpSorted(const Words& list, const Words& words, std::vector<Probe>& probes) {
  probes.resize(words.size());
  auto next = list.begin();
  for (WordIndex w = 0; w < words.size(); ++w) {
    next = std::lower_bound(next, list.end(), words[w], Less{});
    bool found = next != list.end() && *next == words[w];
    Learn(probes[w], words[w], found, next != list.begin() ? std::string_view(*(next - 1)) : "",
          next != list.end() ? std::string_view(*next) : "");
  }
}

platform::Result<std::vector<Probe>> LookUp(const Lexicon& lexicon, Words& words) {
  if (!std::is_sorted(words.begin(), words.end(), Less{}))
    std::sort(words.begin(), words.end(), Less{});
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::vector<Probe> probes(words.size());
  for (SortedDictionary* dictionary : lexicon.dictionaries)
    if (platform::Outcome failure = LookUpSorted(*dictionary, words, probes)) return *failure;
  for (const Words* list : lexicon.lists)
    if (!list->empty()) LookUpSorted(*list, words, probes);  // an empty list teaches nothing
  if (!lexicon.elides) return probes;
  std::vector<bool> known(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) known[k] = probes[k].found;
  platform::Outcome failure = MarkElided(
      words, known, [&](const std::vector<std::string_view>& parts, std::vector<bool>& partKnown) {
        Words texts(parts.begin(), parts.end());
        platform::Result<std::vector<Probe>> found = LookUp(lexicon, texts);
        if (!found) return platform::Outcome(found.Error());
        partKnown.resize(parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) partKnown[k] = (*found)[k].found;
        return platform::Outcome();
      });
  if (failure) return *failure;
  for (std::size_t k = 0; k < words.size(); ++k) probes[k].found = known[k];
  return probes;
}

void InsertSorted(Words& list, std::string text) {
  auto at = std::lower_bound(list.begin(), list.end(), text, engine::TextLess);
  if (at == list.end() || *at != text) list.insert(at, std::move(text));
}

}  // namespace lexicon
