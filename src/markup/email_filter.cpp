// E-mail messages (one, or an mbox of many): the Subject and the body, without the other
// headers, quoted lines and the signature.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "markup/filters.h"
#include "markup/range_list.h"

namespace markup {
namespace {

constexpr std::size_t MaxQuoterName = 8;  // "JD> " as Supercite writes quotes
constexpr std::array<std::string_view, 6> ReplyPrefixes = {"re", "fwd", "fw", "aw", "sv", "wg"};

std::string_view LineAt(std::string_view text, std::size_t at) {
  return text.substr(at, LineEnd(text, at) - at);
}

bool IsBlankLine(std::string_view line) {
  return line == "\n" || line == "\r\n" || line.empty();
}

// "Name:" with a name of printable ASCII but blanks and colons.
std::size_t HeaderNameLength(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] > ' ' && line[i] < 127 && line[i] != ':') ++i;
  return (i > 0 && i < line.size() && line[i] == ':') ? i : 0;
}

bool IsQuoted(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t name = i;
  while (i < line.size() && IsAsciiLetter(line[i]) && i - name < MaxQuoterName) ++i;
  return i < line.size() && (line[i] == '>' || (i == name && line[i] == '|'));
}

bool IsSignatureMark(std::string_view line) {
  return line == "-- \n" || line == "-- \r\n";
}

// Past "Re: ", "Fwd: ", "Re[2]: " and the like at the start of a subject.
std::size_t PastReplyPrefixes(std::string_view text, std::size_t at, std::size_t end) {
  for (bool found = true; found;) {
    found = false;
    while (at < end && (text[at] == ' ' || text[at] == '\t')) ++at;
    for (std::string_view prefix : ReplyPrefixes) {
      if (!StartsWithIgnoringCase(text, at, prefix)) continue;
      std::size_t i = at + prefix.size();
      if (i < end && text[i] == '[') {
        while (i < end && text[i] != ']') ++i;
        ++i;
      }
      if (i < end && text[i] == ':') {
        at = i + 1;
        found = true;
        break;
      }
    }
  }
  return at;
}

// Keeps a subject's text but for encoded words (=?charset?Q?...?=).
void KeepSubject(std::string_view text, std::size_t start, std::size_t end,
                 std::vector<Range>& out) {
  std::size_t keepFrom = start;
  std::string_view scanned = text.substr(0, end);
  for (std::size_t at = scanned.find("=?", start); at != std::string_view::npos;
       at = scanned.find("=?", at)) {
    std::size_t charsetEnd = scanned.find('?', at + 2);
    std::size_t encodingEnd =
        charsetEnd == std::string_view::npos ? charsetEnd : scanned.find('?', charsetEnd + 1);
    std::size_t close =
        encodingEnd == std::string_view::npos ? encodingEnd : scanned.find("?=", encodingEnd + 1);
    if (close == std::string_view::npos) break;
    Keep(out, keepFrom, at);
    keepFrom = at = close + 2;
  }
  Keep(out, keepFrom, end);
}

class EmailScanner {
 public:
  explicit EmailScanner(std::string_view text) : text_(text), mbox_(text.starts_with("From ")) {}

  std::vector<Range> Run() {
    std::size_t at = 0;
    while (at < text_.size()) {
      at = HeadersEnd(at);
      at = BodyEnd(at);
    }
    return std::move(out_);
  }

 private:
  bool StartsMessage(std::size_t at) const {
    std::string_view line = LineAt(text_, at);
    return (mbox_ && line.starts_with("From ")) || HeaderNameLength(line) > 0;
  }

  // Reads the header block at a message's start, keeping the Subject; returns the body's start.
  std::size_t HeadersEnd(std::size_t at) {
    if (!StartsMessage(at)) return at;
    bool inSubject = false;
    while (at < text_.size()) {
      std::string_view line = LineAt(text_, at);
      std::size_t next = at + line.size();
      if (IsBlankLine(line)) return next;
      if (line[0] == ' ' || line[0] == '\t') {
        if (inSubject) KeepSubject(text_, at, next, out_);
      } else if (std::size_t name = HeaderNameLength(line); name > 0) {
        inSubject = EqualsIgnoringCase(line.substr(0, name), "subject");
        if (inSubject)
          KeepSubject(text_, PastReplyPrefixes(text_, at + name + 1, next), next, out_);
      } else if (!(mbox_ && line.starts_with("From "))) {
        return at;  // no header: the body starts without a blank line
      }
      at = next;
    }
    return at;
  }

  // Reads a body up to the next message of an mbox, keeping lines that are not quotes.
  std::size_t BodyEnd(std::size_t at) {
    bool afterBlank = true, inSignature = false;
    while (at < text_.size()) {
      std::string_view line = LineAt(text_, at);
      if (mbox_ && afterBlank && line.starts_with("From ") && at > 0) return at;
      inSignature = inSignature || IsSignatureMark(line);
      if (!inSignature && !IsQuoted(line)) Keep(out_, at, at + line.size());
      afterBlank = IsBlankLine(line);
      at += line.size();
    }
    return at;
  }

  std::string_view text_;
  bool mbox_;
  std::vector<Range> out_;
};

}  // namespace

std::vector<Range> EmailProse(std::string_view text) {
  return EmailScanner(text).Run();
}

}  // namespace markup
