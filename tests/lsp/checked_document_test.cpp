// A document's unknown words kept line by line: what an edit re-checks agrees with checking the
// whole new text, in plain text and in every markup mode whose ranges reach across lines; and
// each language's markup is left out.
#include "lsp/checked_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lsp_fixture.h"

namespace {

using lsp::CheckedDocument;
using lsp::Encoding;

// The defaulted equality takes in line, word and both columns, so comparing two vectors of these
// also compares their order.
struct Found {
  std::size_t line;
  std::string word;
  std::uint32_t first, last;
  friend bool operator==(const Found&, const Found&) = default;
};

// Flattens the per-line results into one list in document order, so two documents can be compared
// with a single equality.
std::vector<Found> Unknowns(const CheckedDocument& document) {
  std::vector<Found> found;
  for (std::size_t line = 0; line < document.Lines().size(); ++line) {
    for (const lsp::Unknown& unknown : document.Lines()[line].unknown)
      found.push_back(
          {line, std::string(document.Word(line, unknown)), unknown.first, unknown.last});
    // A line without unknown words still leaves an entry with an empty word, so lists differ when
    // line counts differ, even if the same words are reported.
    if (document.Lines()[line].unknown.empty()) found.push_back({line, "", 0, 0});
  }
  return found;
}

// Drops the empty entries and the positions but keeps order and repeats, for tests that only care
// which words are reported.
std::vector<std::string> Words(const CheckedDocument& document) {
  std::vector<std::string> words;
  for (const Found& found : Unknowns(document))
    if (!found.word.empty()) words.push_back(found.word);
  return words;
}

class CheckedDocumentTest : public ::testing::Test {
 protected:
  // Must stay declared before the speller: members are initialised in declaration order, and
  // OpenSpeller is handed this folder.
  lsp_test::ScratchFolder folder{"checked"};
  lsp::Speller speller = lsp_test::OpenSpeller(folder);
};

TEST_F(CheckedDocumentTest, MarkdownLeavesFencedBlocksAndCodeSpansOut) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      {"a fenced block", "helo\n```sh\nwrold\n```\nteh", {"helo", "teh"}},
      {"a tilde fence closed by tildes only", "~~~\nwrold\n```\nzzq\n~~~\nteh", {"teh"}},
      {"an unclosed fence runs to the end", "helo\n  ```\nwrold", {"helo"}},
      {"a code span", "the `wrold` on ``a ` zzq`` teh", {"teh"}},
      {"an unclosed backtick is text", "the `wrold", {"wrold"}},
      {"four spaces do not make a fence", "    ```\nwrold", {"wrold"}},
  };
  for (const Case& c : cases) {
    CheckedDocument document(c.text, Encoding::Utf16, "markdown");
    document.CheckAll(speller);
    EXPECT_EQ(Words(document), c.unknown) << c.what;
    CheckedDocument plain(c.text, Encoding::Utf16, "plaintext");
    plain.CheckAll(speller);
    // Only counts are compared: plain text may report extra words from inside the code, and equals
    // the markdown count where nothing is left out, as with the unclosed backtick.
    EXPECT_GE(Words(plain).size(), c.unknown.size()) << c.what;
  }
}

// Each language id's filter: the words of its markup are not reported, its prose's are.
TEST_F(CheckedDocumentTest, EachLanguageLeavesItsMarkupOut) {
  struct Case {
    const char* mode;
    std::string text;
    std::vector<std::string> unknown;
  };
  // Some cases cross lines: the verbatim block, the HTML comment closed on the next line, and the
  // mail signature. In the mail, the subject is still checked while the sender's address and the
  // quoted line are not. With "none" even the address is read as words, so "https" is reported.
  const Case cases[] = {
      {"latex", "\\emph{teh} \\label{wrold} $zzq$ \\wrold", {"teh"}},
      {"tex", "\\section{Teh}\n\\begin{verbatim}\nwrold\n\\end{verbatim}", {"Teh"}},
      {"html", "<p class=\"wrold\">teh</p><!-- zzq\n-->", {"teh"}},
      {"mail", "From: wrold@example.org\nSubject: teh\n\n> zzq\nhelo\n-- \nwrold", {"teh", "helo"}},
      {"plaintext", "the https://example.org/wrold on teh", {"teh"}},
      {"gitcommit", "teh /usr/share/wrold", {"teh"}},
      {"none", "https://a.a/wrold", {"https", "wrold"}},
  };
  for (const Case& c : cases) {
    CheckedDocument document(c.text, Encoding::Utf16, c.mode);
    document.CheckAll(speller);
    EXPECT_EQ(Words(document), c.unknown) << c.mode;
  }
}

TEST_F(CheckedDocumentTest, ColumnsCountUtf16UnitsOrBytes) {
  // A no-break space: two UTF-8 bytes, one UTF-16 unit, and no letter under any word rule.
  const std::string text = "\xF0\x9F\x98\x80 helo\xC2\xA0wrold";
  CheckedDocument utf16(text, Encoding::Utf16, "plaintext"), utf8(text, Encoding::Utf8, "");
  utf16.CheckAll(speller);
  utf8.CheckAll(speller);
  // The emoji is two UTF-16 units but four bytes, so after the space "helo" starts at 2 + 1 = 3 or
  // 4 + 1 = 5. The no-break space then adds one unit or two bytes: 7 + 1 = 8, or 9 + 2 = 11. The
  // last column is one past the word.
  EXPECT_EQ(Unknowns(utf16), (std::vector<Found>{{0, "helo", 3, 7}, {0, "wrold", 8, 13}}));
  EXPECT_EQ(Unknowns(utf8), (std::vector<Found>{{0, "helo", 5, 9}, {0, "wrold", 11, 16}}));
}

TEST_F(CheckedDocumentTest, IgnoredAndForgottenWordsLeave) {
  CheckedDocument document("helo wrold\nHelo", Encoding::Utf8, "plaintext");
  document.CheckAll(speller);
  // One key covers both spellings: "helo" on the first line and "Helo" on the second must go.
  document.Ignore(lsp::Speller::Key("helo"));
  EXPECT_EQ(Words(document), std::vector<std::string>{"wrold"});
  document.Edit(speller, {1, 0}, {1, 0}, "helo ");
  EXPECT_EQ(Words(document), std::vector<std::string>{"wrold"}) << "ignored in new text too";
  // The key is made from capitals, yet must match the "wrold" in the text.
  document.Forget(lsp::Speller::Key("WROLD"));
  EXPECT_TRUE(Words(document).empty());
}

// Random edits anywhere, in every mode: the kept results and columns are those of a whole check
// of the new text. The pieces open and close what reaches across lines in each markup.
TEST_F(CheckedDocumentTest, RandomEditsAgreeWithAWholeCheck) {
  const std::string pieces[] = {"the ",
                                "helo ",
                                "wrold",
                                "\n",
                                "\r\n",
                                "```\n",
                                "`",
                                "\xF0\x9F\x98\x80",
                                "cat",
                                "x",
                                "~~~",
                                " ",
                                "<!--",
                                "-->",
                                "<b ",
                                ">",
                                "$",
                                "\\emph{",
                                "}",
                                "%",
                                "\\begin{verbatim}\n",
                                "\\end{verbatim}",
                                "> ",
                                "-- \n",
                                ".nf\n",
                                ".fi\n",
                                "http://a.org/",
                                "\\fB"};
  for (const char* mode : {"plaintext", "markdown", "html", "latex", "mail", "nroff", "none"}) {
    for (Encoding encoding : {Encoding::Utf8, Encoding::Utf16}) {
      // The fixed seed, with plain remainders instead of a library distribution, makes a failing
      // round repeatable.
      std::mt19937 random(7);
      auto piece = [&] { return pieces[random() % std::size(pieces)]; };
      CheckedDocument document("", encoding, mode);
      // Checks the empty text first, so the first edit already has kept results to update.
      document.CheckAll(speller);
      for (int round = 0; round < 1500; ++round) {
        std::string with;
        // The count is drawn once, from 0 to 3. With no pieces the edit is a pure deletion, or
        // changes nothing when start and end coincide.
        for (unsigned k = random() % 4; k > 0; --k) with += piece();
        const lsp::TextDocument& text = document.Text();
        // Positions may lie outside the text: the line can be one past the last, and columns up to
        // 11 can pass a short line's end or fall inside an emoji.
        std::size_t line = random() % (text.LineCount() + 1);
        lsp::Position start{line, random() % 12}, end = start;
        // About half the edits replace a range. On the same line the end column can come before
        // the start, such as 9 then 4, so Edit gets reversed ranges too.
        if (random() % 2) end = {line + random() % 3, random() % 12};
        document.Edit(speller, start, end, with);
        // The reference taken before the edit is read again here, and has to give the text as
        // edited.
        CheckedDocument whole(text.Text(), encoding, mode);
        whole.CheckAll(speller);
        // Stops at the first mismatch, since later rounds build on the same document.
        ASSERT_EQ(Unknowns(document), Unknowns(whole)) << mode << " round " << round << " text:\n"
                                                       << text.Text();
      }
    }
  }
}

}  // namespace
