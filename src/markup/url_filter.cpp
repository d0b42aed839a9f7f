// Addresses are found per blank-separated token, and only tokens that hold a byte every address
// needs are looked at: those bytes are searched for many at a time, so prose goes by quickly.
#include "markup/url_filter.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "markup/address_anchors.h"
#include "markup/range_list.h"

namespace markup {
namespace {

constexpr std::size_t MinSchemeLength = 2;  // so that a drive letter "C:" is no scheme
constexpr std::size_t MinTopLevelDomain = 2;

// Schemes written without "//".
constexpr std::array<std::string_view, 7> OpaqueSchemes = {"mailto", "news", "tel", "urn",
                                                           "xmpp",   "sip",  "data"};

// A set of bytes as a table, so that asking costs one look-up.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view members) {
    for (char c : members) holds_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator()(char c) const { return holds_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> holds_{};
};

constexpr ByteSet IsOpener("([{<\"'*_`");
constexpr ByteSet IsCloser(".,;:!?'\")]}>*_`");
constexpr ByteSet IsLocalPartPunctuation("._%+-");
constexpr ByteSet IsPathPunctuation("._~-$");

bool IsSchemeByte(char c) {
  return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
}
bool IsLocalPartByte(char c) {
  return IsAsciiAlnum(c) || IsLocalPartPunctuation(c);
}
bool IsDomainByte(char c) {
  return IsAsciiAlnum(c) || c == '-' || c == '.';
}
bool IsPathByte(char c) {
  return IsAsciiAlnum(c) || IsPathPunctuation(c);
}

// Trims the punctuation around a token; a closing parenthesis stays when the token opened one.
Range Core(std::string_view text, Range token) {
  while (token.start < token.end && IsOpener(text[token.start])) ++token.start;
  while (token.end > token.start && IsCloser(text[token.end - 1])) {
    if (text[token.end - 1] == ')') {
      std::string_view inner = text.substr(token.start, token.end - token.start);
      std::size_t opened = 0, closed = 0;
      for (char c : inner) opened += c == '(', closed += c == ')';
      if (opened >= closed) break;
    }
    --token.end;
  }
  return token;
}

// Where the scheme ending at the colon `colon` starts, or npos when there is none.
std::size_t SchemeStart(std::string_view text, Range core, std::size_t colon) {
  std::size_t start = colon;
  while (start > core.start && IsSchemeByte(text[start - 1])) --start;
  while (start < colon && !IsAsciiLetter(text[start])) ++start;
  if (colon - start < MinSchemeLength) return std::string_view::npos;
  return start;
}

bool IsOpaqueScheme(std::string_view scheme) {
  for (std::string_view known : OpaqueSchemes)
    if (EqualsIgnoringCase(scheme, known)) return true;
  return false;
}

// The first URL with a scheme in the core: from the scheme to the end of the core.
std::optional<Range> SchemeUrl(std::string_view text, Range core) {
  std::string_view upToEnd = text.substr(0, core.end);
  for (std::size_t at = upToEnd.find(':', core.start); at != std::string_view::npos;
       at = upToEnd.find(':', at + 1)) {
    std::size_t start = SchemeStart(text, core, at);
    if (start == std::string_view::npos || at + 1 >= core.end) continue;
    bool slashes = text.substr(at + 1, 2) == "//" && at + 3 <= core.end;
    if (slashes || IsOpaqueScheme(text.substr(start, at - start))) return Range{start, core.end};
  }
  return std::nullopt;
}

// A dot with something before it and only letters after it, at least MinTopLevelDomain; the
// backslashes of troff's escapes count as nothing.
bool HasTopLevelDomain(std::string_view domain) {
  std::size_t dot = domain.rfind('.');
  if (dot == std::string_view::npos || domain.find_first_not_of('\\') == dot) return false;
  std::size_t letters = 0;
  for (char c : domain.substr(dot + 1)) {
    if (c == '\\') continue;
    if (!IsAsciiLetter(c)) return false;
    ++letters;
  }
  return letters >= MinTopLevelDomain;
}

// local@domain.tld, the domain with a dot and a top-level part of letters.
std::optional<Range> EmailAddress(std::string_view text, Range core) {
  std::size_t at = text.substr(core.start, core.end - core.start).find('@');
  if (at == std::string_view::npos) return std::nullopt;
  at += core.start;
  // troff writes a hyphen as \- (a\-b@c\-d.org): the escape is part of the address.
  auto escapedHyphen = [&](std::size_t i) {
    return i + 1 < core.end && text[i] == '\\' && text[i + 1] == '-';
  };
  std::size_t start = at;
  while (start > core.start &&
         (IsLocalPartByte(text[start - 1]) || (start >= 1 && escapedHyphen(start - 1))))
    --start;
  std::size_t end = at + 1;
  while (end < core.end && (IsDomainByte(text[end]) || escapedHyphen(end)))
    end += escapedHyphen(end) ? 2 : 1;
  while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
  if (start == at || !HasTopLevelDomain(text.substr(at + 1, end - at - 1))) return std::nullopt;
  return Range{start, end};
}

// www.host, /absolute, ~/home, ./relative, ../up, C:\drive: the whole core.
bool IsHostOrPath(std::string_view text, Range core) {
  std::string_view t = text.substr(core.start, core.end - core.start);
  auto pathFollows = [&](std::size_t at) { return at < t.size() && IsPathByte(t[at]); };
  if (StartsWithIgnoringCase(t, 0, "www.")) return t.size() > 4 && IsAsciiAlnum(t[4]);
  if (t.starts_with('/')) return pathFollows(1);
  if (t.starts_with("~/") || t.starts_with("./")) return pathFollows(2);
  if (t.starts_with("../")) return pathFollows(3);
  if (t.starts_with("\\\\")) return pathFollows(2);
  if (t.size() >= 3 && IsAsciiLetter(t[0]) && t[1] == ':' && (t[2] == '\\' || t[2] == '/'))
    return pathFollows(3);
  return false;
}

std::optional<Range> AddressIn(std::string_view text, Range token) {
  Range core = Core(text, token);
  if (core.start >= core.end) return std::nullopt;
  if (IsHostOrPath(text, core)) return core;
  if (auto url = SchemeUrl(text, core)) return url;
  return EmailAddress(text, core);
}

}  // namespace

void KeepWithoutAddresses(std::string_view text, Range kept, std::vector<Range>& out) {
  std::size_t keepFrom = kept.start;
  std::size_t tokenEnd = kept.start;  // anchors before it are in a token already looked at
  AnchorBatch anchors;
  for (std::size_t from = kept.start; from < kept.end;) {
    from = FindAnchors(text, from, kept.end, anchors);
    for (std::size_t i = 0; i < anchors.count; ++i) {
      std::size_t at = anchors.at[i];
      if (at < tokenEnd) continue;
      Range token{PastBlankBefore(text, kept.start, at), NextBlank(text, at, kept.end)};
      if (auto address = AddressIn(text, token)) {
        Keep(out, keepFrom, address->start);
        keepFrom = address->end;
      }
      tokenEnd = token.end;
    }
  }
  Keep(out, keepFrom, kept.end);
}

}  // namespace markup
