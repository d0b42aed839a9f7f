// Lines and positions of a document: columns in UTF-8 bytes and UTF-16 units, the three line
// ends, and edits that give the lines a fresh document of the same text has.
#include "lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using lsp::Encoding;
using lsp::Position;
using lsp::TextDocument;

// Three tests check fixed cases: how text splits into lines, how positions turn into byte offsets
// and back, and what single replacements do to the lines. The last one carries a single document
// through 3000 random replacements and compares it each time with a document built anew from the
// resulting text. The tests read the lines through LinesOf, so a failure shows whole lists of
// lines.
const std::string Grin = "\xF0\x9F\x98\x80";  // U+1F600: 4 bytes, 2 UTF-16 units
const std::string EAcute = "\xC3\xA9";        // 2 bytes, 1 unit

// Each line is copied into a string of its own, so a list taken before an edit can still be
// compared after it.
std::vector<std::string> LinesOf(const TextDocument& document) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < document.LineCount(); ++k) lines.emplace_back(document.Line(k));
  return lines;
}

TEST(TextDocumentTest, LinesEndAtLfCrLfOrCrAlone) {
  // The last CR LF is followed by an empty fifth line, and an empty text still has one empty line.
  TextDocument document("one\ntwo\r\nthree\rfour\r\n");
  EXPECT_EQ(LinesOf(document), (std::vector<std::string>{"one", "two", "three", "four", ""}));
  EXPECT_EQ(LinesOf(TextDocument("")), std::vector<std::string>{""});
}

TEST(TextDocumentTest, OffsetsAndColumnsInBothEncodings) {
  // The middle line holds the grin in bytes 0 to 3, a blank at 4, the e acute at 5 and 6 and
  // "helo" at 7 to 10. Its LF is byte 11, so column 99 stops there and the last line starts at
  // line1 + 12.
  TextDocument document("x\n" + Grin + " " + EAcute + "helo\nend");
  struct Case {
    Encoding encoding;
    Position position;
    std::size_t offset;
  };
  const std::size_t line1 = 2;
  const Case cases[] = {
      {Encoding::Utf16, {1, 0}, line1},
      {Encoding::Utf16, {1, 2}, line1 + 4},  // after the grin
      {Encoding::Utf16, {1, 1}, line1},      // inside its surrogate pair: its start
      {Encoding::Utf16, {1, 4}, line1 + 7},  // after the e acute
      {Encoding::Utf16, {1, 99}, line1 + 11},
      {Encoding::Utf8, {1, 5}, line1 + 5},
      {Encoding::Utf8, {1, 6}, line1 + 5},  // inside the e acute: its start
      {Encoding::Utf8, {1, 7}, line1 + 7},
      {Encoding::Utf8, {2, 1}, line1 + 12 + 1},
      {Encoding::Utf8, {7, 0}, document.Text().size()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.Offset(c.position, c.encoding), c.offset)
        << c.position.line << ":" << c.position.character;
    std::size_t start = document.LineStart(std::min(c.position.line, document.LineCount() - 1));
    if (c.position.line < document.LineCount() && c.position.character < 99) {
      // The way back may give a smaller column, since a position inside a character went to its
      // start: UTF-16 column 1 gives offset 2, which is column 0.
      EXPECT_LE(TextDocument::Column(document.Line(c.position.line), c.offset - start, c.encoding),
                c.position.character);
    }
  }
  EXPECT_EQ(TextDocument::Column(document.Line(1), 7, Encoding::Utf16), 4u);
  EXPECT_EQ(TextDocument::Column(document.Line(1), 7, Encoding::Utf8), 7u);
}

TEST(TextDocumentTest, EditsJoinAndSplitLineEnds) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t from, to;
    std::string with;
    std::vector<std::string> lines;
  };
  // A replacement can change a line end it does not cover: a LF put in at 2 of "a\rb" moves the
  // start of "b" from 2 to 3 and adds no line.
  const Case cases[] = {
      {"a character", "ab\ncd", 1, 1, "x", {"axb", "cd"}},
      {"a line split", "ab\ncd", 1, 1, "\n", {"a", "b", "cd"}},
      {"two lines joined", "ab\ncd\nef", 2, 3, "", {"abcd", "ef"}},
      {"a LF after a lone CR makes one line end", "a\rb", 2, 2, "\n", {"a", "b"}},
      {"a CR before a LF makes one line end", "a\nb", 1, 1, "\r", {"a", "b"}},
      {"the CR of a CR LF removed", "a\r\nb", 1, 2, "", {"a", "b"}},
      {"the LF of a CR LF removed", "a\r\nb", 2, 3, "", {"a", "b"}},
      {"everything replaced", "a\nb\nc", 0, 5, "x\r\ny\n", {"x", "y", ""}},
      {"at the very end", "a\n", 2, 2, "b\n", {"a", "b", ""}},
  };
  for (const Case& c : cases) {
    TextDocument document(c.text);
    document.Replace(c.from, c.to, c.with);
    EXPECT_EQ(LinesOf(document), c.lines) << c.what;
  }
}

// Any edit leaves the lines a document made from the new text has, and says truly which lines
// changed: the lines outside the edit are the old ones.
TEST(TextDocumentTest, RandomEditsKeepTheLinesOfAFreshDocument) {
  std::mt19937 random(21);
  // CR and LF come apart as well as together, so edits can both form and break a pair.
  const std::string pieces[] = {"a", "b", "\n", "\r", "\r\n", Grin, " "};
  auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  TextDocument document;
  for (int round = 0; round < 3000; ++round) {
    std::string with;
    for (unsigned k = random() % 4; k > 0; --k) with += piece();
    std::size_t size = document.Text().size();
    // An edit may start at the very end, which appends, or in the middle of the grin's four bytes.
    // It removes two bytes at most.
    std::size_t from = size ? random() % (size + 1) : 0, to = from + random() % 3;
    to = std::min(to, size);
    std::vector<std::string> before = LinesOf(document);
    lsp::LineEdit edit = document.Replace(from, to, with);
    TextDocument fresh(document.Text());
    std::vector<std::string> after = LinesOf(document);
    ASSERT_EQ(after, LinesOf(fresh)) << "round " << round;
    for (std::size_t k = 0; k < fresh.LineCount(); ++k)
      ASSERT_EQ(document.LineStart(k), fresh.LineStart(k)) << "round " << round;
    ASSERT_EQ(before.size() - edit.removed + edit.added, after.size());
    for (std::size_t k = 0; k < edit.first; ++k) ASSERT_EQ(before[k], after[k]);
    // Counted from the back, because the edit shifts the indexes. With five lines after, first 1
    // and added 2, the last two are compared. The size check above makes the same count fit the
    // old list.
    for (std::size_t k = 1; k <= after.size() - edit.first - edit.added; ++k)
      ASSERT_EQ(before[before.size() - k], after[after.size() - k]) << "round " << round;
  }
}

}  // namespace
