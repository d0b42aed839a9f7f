// Word lists into dictionaries, and dictionaries judged line by line as the scan reads them.
#include "engine/lexicon/dictionary_maker.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>

#include "engine/lexicon/dictionary_format.h"
#include "engine/word_table.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"

namespace lexicon {
namespace {

// Turns word lists into the bytes of a dictionary, and checks existing dictionaries. GatherList
// and GatherLines cut their input into lines for TakeListLine, which appends a word's compared
// text to GatheredWords or counts why the line was left out. Once the inputs are gathered,
// SortedWords orders indices into that text and WriteDictionary writes the words in that order.
// CheckDictionary takes another path: it reads through LineSplitter and stops at the first line
// LineFault objects to.
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::size_t ShownLineLimit = 40;  // bytes of a line quoted in a fault

// Calls take(bytes) for each block of the named input until take returns false.
template <typename Take>
platform::Outcome ReadBlocks(const std::string& name, Take take) {
  platform::InputStream input;
  if (!platform::OpenInput(input, name)) return platform::Failure{name, input.error, {}};
  bool read = platform::ReadInputBlocks(input, ReadChunk, take);
  platform::CloseInput(input);
  if (!read) return platform::Failure{name, input.error, {}};
  return std::nullopt;
}

// Steps through the text one character at a time; utf8proc_iterate answers a negative number for a
// malformed or cut-off sequence. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto* end = at + text.size();
  for (utf8proc_int32_t code; at < end;) {
    utf8proc_ssize_t n = utf8proc_iterate(at, end - at, &code);
    if (n < 0) return false;
    at += n;
  }
  return true;
}

std::string Latin1AsUtf8(std::string_view line) {
  std::string utf8;
  for (char c : line) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for ASCII in the test
    // below without this cast.
    auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into the second: 0xE9 (é) becomes
      // 0xC3 0xA9. The line can so double in length, and TakeListLine measures it after that.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// Why a line that is no word was left out.
void CountLeftOut(std::string_view line, const engine::WordRule& rule, WordListCounts& counts) {
  // The first test that matches takes the line, so each line raises one count: "a-1 b" goes under
  // digits, though it holds a blank and a hyphen too.
  auto holds = [&](auto test) { return std::any_of(line.begin(), line.end(), test); };
  if (holds([](char c) { return c >= '0' && c <= '9'; }))
    ++counts.digits;
  else if (holds([](char c) { return c == ' ' || c == '\t'; }))
    ++counts.blanks;
  else if (holds([](char c) { return c == '-'; }))
    ++counts.hyphens;
  else if (rule.kind == engine::WordRuleKind::Unicode && !IsValidUtf8(line))
    ++counts.invalidUtf8;
  else
    ++counts.otherBytes;
}

// A word and one apostrophe after it: the apostrophe of its compared text is U+0027.
std::optional<std::string> ElidedComparedText(std::string_view line, const engine::WordRule& rule) {
  // Both apostrophes end in the same compared text, so "l'" and "l’" become one word that
  // SortedWords then keeps once. A line that is nothing but the apostrophe is passed over by the
  // size test.
  for (std::string_view apostrophe : {std::string_view("'"), std::string_view("\u2019")}) {
    if (line.size() <= apostrophe.size() || !line.ends_with(apostrophe)) continue;
    std::string_view word = line.substr(0, line.size() - apostrophe.size());
    if (engine::IsWholeWord(rule, word)) return engine::ComparedText(rule, word) + "'";
  }
  return std::nullopt;
}

// One line of a word list, its line end removed.
void TakeListLine(std::string_view line, const engine::WordRule& rule, GatheredWords& words,
                  WordListCounts& counts) {
  if (line.empty()) return;
  if (line.size() > ComparedLineBytes) {
    ++counts.tooLong;
    return;
  }
  std::string compared;
  if (engine::IsWholeWord(rule, line)) {
    compared = engine::ComparedText(rule, line);
  } else if (std::optional<std::string> elided = ElidedComparedText(line, rule)) {
    compared = std::move(*elided);
  } else {
    CountLeftOut(line, rule, counts);
    return;
  }
  // The start is the text's size before the word is appended, so these three lines keep their
  // order. A view got from Word is good only until the next append, which may move the text.
  words.starts.push_back(static_cast<std::uint32_t>(words.text.size()));
  words.lengths.push_back(static_cast<std::uint8_t>(compared.size()));
  words.text += compared;
}

// Whether the line is as the Unicode rule compares it: composed, upper case, U+0027 apostrophes.
bool IsComparedForm(std::string_view line) {
  // A text is in compared form when folding it again changes nothing. One closing apostrophe is
  // set aside first, as ElidedComparedText adds it after folding the word alone.
  std::string_view word = line;
  if (word.size() > 1 && word.back() == '\'') word.remove_suffix(1);
  return engine::ComparedText(engine::UnicodeWordRule, word) == word;
}

// The first fault of the line, or empty. Empty lines do no harm, so order is judged against
// the last line that was not empty.
std::string LineFault(const SplitLine& line, std::string_view previous) {
  // Tests go from the line's shape to its text and then its order, and the first to fail is the
  // one reported.
  if (line.strayLineFeed) return "LF without CR before it (the scan reads on to the next CR)";
  if (line.length > ComparedLineBytes)
    return "line of " + std::to_string(line.length) + " bytes, over 80";
  if (HoldsLowerCase(line.compared))
    return "lower case in \"" + platform::Printable(line.compared, ShownLineLimit) + "\"";
  // Comes before IsComparedForm, so that only well-formed UTF-8 is folded there and bad bytes get
  // a message of their own.
  if (!IsValidUtf8(line.compared))
    return "not UTF-8: \"" + platform::Printable(line.compared, ShownLineLimit) + "\"";
  if (!IsComparedForm(line.compared))
    return "not composed upper case: \"" + platform::Printable(line.compared, ShownLineLimit) +
           "\"";
  if (!line.compared.empty() && !previous.empty() && line.compared == previous)
    return "twice: \"" + platform::Printable(line.compared, ShownLineLimit) + "\"";
  // Equal neighbours were reported above; a strict order finds neither less than the other and
  // would let them through here.
  if (!line.compared.empty() && engine::TextLess(line.compared, previous))
    return "out of order: \"" + platform::Printable(line.compared, ShownLineLimit) + "\" after \"" +
           platform::Printable(previous, ShownLineLimit) + "\"";
  return {};
}

}  // namespace

// A line too long to be a word is counted without being kept whole.
platform::Outcome GatherList(const std::string& name, const engine::WordRule& rule,
                             GatheredWords& words, WordListCounts& counts, ListEncoding encoding) {
  // Outlives the blocks, because a line may begin in one block and end in a later one.
  std::string line;
  bool lineTooLong = false;
  auto finishLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineTooLong)
      ++counts.tooLong;
    else if (encoding == ListEncoding::Latin1)
      TakeListLine(Latin1AsUtf8(line), rule, words, counts);
    else
      TakeListLine(line, rule, words, counts);
    line.clear();
    lineTooLong = false;
  };
  platform::Outcome failure = ReadBlocks(name, [&](std::string_view block) {
    while (!block.empty()) {
      std::size_t end = block.find('\n');
      std::string_view part = block.substr(0, end);
      if (!lineTooLong) line.append(part);
      // The extra byte leaves room for a CR not yet removed: 80 bytes and a CR make 81 and pass,
      // 82 do not. A line of 81 bytes without a CR passes here too, and TakeListLine counts it as
      // too long.
      if (line.size() > ComparedLineBytes + 1) {
        lineTooLong = true;
        line.clear();
      }
      // No line end in the rest of the block: what was appended waits for the next block.
      if (end == std::string_view::npos) break;
      block.remove_prefix(end + 1);
      finishLine();
    }
    return true;
  });
  // The last line may lack its LF. One found too long has been cleared already, so the flag must
  // be asked as well as the text. After a read error the unfinished line is dropped, but words
  // taken earlier stay in words.
  if (!failure && (!line.empty() || lineTooLong)) finishLine();
  return failure;
}

void GatherLines(std::string_view list, const engine::WordRule& rule, GatheredWords& words,
                 WordListCounts& counts) {
  while (!list.empty()) {
    // Without a further LF, find gives npos, which min turns into the rest of the list. For
    // "a\r\nb" the first round takes "a" and removes 3 bytes; the second takes "b", and the min
    // below keeps the removal at 1 byte.
    std::size_t end = std::min(list.find('\n'), list.size());
    std::string_view line = list.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TakeListLine(line, rule, words, counts);
    list.remove_prefix(std::min(end + 1, list.size()));
  }
}

std::vector<std::uint32_t> SortedWords(const GatheredWords& words) {
  // Indices are sorted and the text stays where it is. Sorting brings equal words together, which
  // std::unique needs; which of the equal ones survives does not matter, as their texts are the
  // same.
  std::vector<std::uint32_t> order(words.starts.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return engine::TextLess(words.Word(a), words.Word(b));
  });
  order.erase(
      std::unique(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return words.Word(a) == words.Word(b); }),
      order.end());
  return order;
}

void WriteDictionary(const GatheredWords& words, const std::vector<std::uint32_t>& order,
                     const std::function<void(std::string_view bytes)>& write) {
  std::string block;
  for (std::uint32_t k : order) {
    block += words.Word(k);
    block += WrittenLineEnd;
    // Tested after a whole line is added, so a block never ends inside a line and runs past
    // ReadChunk by less than one line.
    if (block.size() >= ReadChunk) {
      write(block);
      block.clear();
    }
  }
  // Also called when nothing is left, so write must accept empty bytes: that happens with no words
  // at all, or when the last word just filled a block.
  write(block);
}

platform::Result<DictionaryCheck> CheckDictionary(const std::string& name) {
  DictionaryCheck check;
  std::string previous;
  auto judge = [&](const SplitLine& line) {
    // Counted before it is judged, so at a fault the count is the number of the faulty line, the
    // first being 1.
    ++check.lines;
    check.fault = LineFault(line, previous);
    if (!check.fault.empty()) return false;
    if (!line.compared.empty()) previous = line.compared;
    return true;
  };
  LineSplitter lines;
  platform::Outcome failure =
      ReadBlocks(name, [&](std::string_view block) { return lines.Feed(block, judge); });
  if (failure) return *failure;
  // After a fault the splitter must not be finished: another call of judge would raise the line
  // count and overwrite the fault.
  if (check.fault.empty()) lines.Finish(judge);
  return check;
}

}  // namespace lexicon
