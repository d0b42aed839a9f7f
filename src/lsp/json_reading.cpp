// A SAX handler that builds the value as the library's own parser does, moving each string;
// a message's one long string (a document's text) decoded apart, into a buffer of its size.
#include "lsp/json_reading.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lsp {
namespace {

using nlohmann::json;

// Shorter strings go through the library's lexer, whose buffer doubles as it grows.
constexpr std::size_t LongStringBytes = 64 * 1024;
constexpr std::size_t NoString = static_cast<std::size_t>(-1);

// A string literal of the message: its bytes between the quotes and its place among the
// message's string literals (keys counted too).
struct Literal {
  std::size_t start = 0, length = 0, ordinal = NoString;
};

// The longest string literal; an empty Literal when the quotes do not pair up.
Literal LongestLiteral(std::string_view bytes) {
  Literal longest;
  std::size_t ordinal = 0;
  for (std::size_t at = bytes.find('"'); at != std::string_view::npos;
       at = bytes.find('"', at), ++ordinal) {
    std::size_t start = ++at;
    for (at = bytes.find_first_of("\\\"", at); at != std::string_view::npos && bytes[at] == '\\';
         at = bytes.find_first_of("\\\"", at + 2)) {
    }
    if (at == std::string_view::npos) return {};
    if (at - start >= longest.length) longest = {start, at - start, ordinal};
    ++at;
  }
  return longest;
}

bool HexDigits(std::string_view text, std::uint32_t& value) {
  if (text.size() < 4) return false;
  value = 0;
  for (char c : text.substr(0, 4)) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// One escape after its backslash; returns the bytes it took, 0 when it is no valid escape.
std::size_t DecodeEscape(std::string_view text, std::string& out) {
  static constexpr std::string_view Plain = "\"\\/bfnrt", Meant = "\"\\/\b\f\n\r\t";
  if (text.empty()) return 0;
  if (std::size_t k = Plain.find(text[0]); k != std::string_view::npos) {
    out += Meant[k];
    return 1;
  }
  std::uint32_t code = 0, low = 0;
  if (text[0] != 'u' || !HexDigits(text.substr(1), code)) return 0;
  if (code >= 0xDC00 && code <= 0xDFFF) return 0;
  if (code < 0xD800 || code > 0xDBFF) {
    AppendUtf8(out, code);
    return 5;
  }
  if (text.substr(5, 2) != "\\u" || !HexDigits(text.substr(7), low) || low < 0xDC00 || low > 0xDFFF)
    return 0;
  AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
  return 11;
}

// Well-formed UTF-8 as the lexer accepts it: no overlong forms, surrogates or control bytes.
bool PlainBytes(std::string_view text) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t k = 0; k < text.size();) {
    unsigned char lead = byte(k);
    if (lead < 0x80) {
      if (lead < 0x20) return false;
      ++k;
      continue;
    }
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || k + length > text.size()) return false;
    unsigned char low = 0x80, high = 0xBF, second = byte(k + 1);
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (second < low || second > high) return false;
    for (std::size_t n = 2; n < length; ++n)
      if ((byte(k + n) & 0xC0) != 0x80) return false;
    k += length;
  }
  return true;
}

// The literal's bytes as the lexer would give them, in a string reserved once; false when they
// hold a control character or a bad escape.
bool DecodeLiteral(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t slash = text.find('\\');
    std::string_view plain = text.substr(0, slash);
    if (!PlainBytes(plain)) return false;
    out.append(plain);
    if (slash == std::string_view::npos) break;
    std::size_t taken = DecodeEscape(text.substr(slash + 1), out);
    if (taken == 0) return false;
    text.remove_prefix(slash + 1 + taken);
  }
  return true;
}

class MovingBuilder {
 public:
  explicit MovingBuilder(json& root, std::size_t longOrdinal = NoString,
                         std::string* longText = nullptr)
      : root_(root), longOrdinal_(longOrdinal), longText_(longText) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) {
    return Put(std::move(ordinal_++ == longOrdinal_ ? *longText_ : value));
  }
  bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(std::string& name) {
    slot_ = &(*open_.back())[std::move(
        ordinal_++ == longOrdinal_ ? *longText_ : name)];  // a repeated key: the last value stays
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  // Containers on open_ never move: only their last element grows, after they are closed.
  json* Place(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }
  bool Put(json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json container) {
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> open_;
  json* slot_ = nullptr;
  std::size_t ordinal_ = 0, longOrdinal_;
  std::string* longText_;
};

}  // namespace

bool ParseJson(std::string_view bytes, json& into) {
  Literal longest = bytes.size() > LongStringBytes ? LongestLiteral(bytes) : Literal{};
  std::string longText, rest;
  if (longest.length > LongStringBytes) {
    if (!DecodeLiteral(bytes.substr(longest.start, longest.length), longText)) {
      into = json();
      return false;
    }
    rest.reserve(bytes.size() - longest.length);
    rest.append(bytes.substr(0, longest.start))
        .append(bytes.substr(longest.start + longest.length));
    bytes = rest;
  } else {
    longest.ordinal = NoString;
  }
  MovingBuilder builder(into, longest.ordinal, &longText);
  if (json::sax_parse(bytes, &builder, json::input_format_t::json, true)) return true;
  into = json();
  return false;
}

}  // namespace lsp
