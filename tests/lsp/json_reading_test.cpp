// Reading messages: a long string, decoded apart from the library's lexer, gives the value and
// the failures the library's own parser gives.
#include "lsp/json_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// Long enough to be decoded apart.
std::string Long(const std::string& piece) {
  std::string text;
  while (text.size() < 200 * 1024) text += piece;
  return text;
}

std::string Message(const std::string& literal) {
  return R"({"jsonrpc":"2.0","params":{"textDocument":{"uri":"file:///a","text":")" + literal +
         R"("},"a\"b":["x",1]}})";
}

TEST(JsonReadingTest, LongStringsAsTheLibraryReadsThem) {
  const std::string cases[] = {
      Long("plain words and more "),
      Long(R"(esc \" \\ \/ \b \f \n \r \t end)"),
      Long(R"(\u00e9\u20ac\ud83d\ude00 caf)"
           "\xc3\xa9 \xf0\x9f\x98\x80 "),
      Long("x") + R"(\u0041)",
  };
  for (const std::string& literal : cases) {
    json ours;
    ASSERT_TRUE(lsp::ParseJson(Message(literal), ours)) << literal.substr(0, 40);
    EXPECT_EQ(ours, json::parse(Message(literal))) << literal.substr(0, 40);
  }
}

TEST(JsonReadingTest, BadLongStringsAreNoJson) {
  const std::string cases[] = {
      Long("a\tb"),             // a control byte
      Long(R"(\x)"),            // no such escape
      Long(R"(\ud83d x)"),      // a lone high surrogate
      Long(R"(\ude00)"),        // a lone low surrogate
      Long("\xc0\xaf"),         // an overlong form
      Long("\xed\xa0\x80"),     // an encoded surrogate
      Long("ok") + "\xe2\x82",  // cut short
      Long("ok") + R"(\u12)",   // too few digits
  };
  for (const std::string& literal : cases) {
    json ours;
    EXPECT_FALSE(json::accept(Message(literal))) << literal.substr(literal.size() - 8);
    EXPECT_FALSE(lsp::ParseJson(Message(literal), ours)) << literal.substr(literal.size() - 8);
    EXPECT_TRUE(ours.is_null());
  }
  json ours;
  EXPECT_FALSE(lsp::ParseJson(Message(Long("a")).substr(0, 150 * 1024), ours));
}

}  // namespace
