// Markdown: prose of blocks, emphasis, links and images; no code, targets, front matter or tags.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

// Each case passes a short Markdown text through CheckedWords in Markdown mode and compares the
// words and their offsets, which count markup bytes too. Since the match is exact, text that must
// stay unread is checked by its absence from the list.
class MarkdownWords : public testing::TestWithParam<WordsCase> {};

TEST_P(MarkdownWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Markdown, GetParam().text), GetParam().words);
}

// Titles differ by where they stand: that of a link, an image or a reference definition is not
// read, but the title attribute of an HTML tag is, even inside a quote. There the "> " of each
// line is skipped yet counted: the first line takes 25 bytes with its LF, so "quoted" is at 27.
// The "x" of a ticked task box is no word, and an indented block is code.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {"see `code` here", {"see@0", "here@11"}},
        {"# Title words\n\ntext *emph* **bold**\n",
         {"Title@2", "words@8", "text@15", "emph@21", "bold@29"}},
        {"a [link text](https://x.org \"Link title\") b\n", {"a@0", "link@3", "text@8", "b@42"}},
        {"an ![alt words](img.png \"title\") c\n", {"an@0", "alt@5", "words@9", "c@33"}},
        {"```sh\nls -l\n```\nafter\n", {"after@16"}},
        {"para\n\n    indented code\n\nnext\n", {"para@0", "next@25"}},
        {"auto <https://x.org/page> and <me@x.org> end\n", {"auto@0", "and@26", "end@41"}},
        {"bare https://x.org/p and www.x.org end\n", {"bare@0", "and@21", "end@35"}},
        {"---\ntitle: Front matter\n---\nBody text\n", {"Body@28", "text@33"}},
        {"| Head | Cell |\n|---|---|\n| one | two |\n", {"Head@2", "Cell@9", "one@28", "two@34"}},
        {"x <span title=\"tip words\">inner</span> y\n",
         {"x@0", "tip@15", "words@19", "inner@26", "y@39"}},
        {"<div>\n<p>Block html</p>\n<!-- hidden -->\n<script>var x;</script>\n</div>\n\nafter\n",
         {"Block@9", "html@15", "after@72"}},
        {"x <code>skip</code> y\n", {"x@0", "y@20"}},
        {"caf&eacute; &amp; bar\n", {"caf@0", "bar@18"}},
        {"> quoted *text*\n> more\n", {"quoted@2", "text@10", "more@18"}},
        {"- item one\n- [x] done task\n", {"item@2", "one@7", "done@17", "task@22"}},
        {"a \\*not emph\\* b\n", {"a@0", "not@4", "emph@8", "b@15"}},
        {"line one\\\nline two\n", {"line@0", "one@5", "line@10", "two@15"}},
        {"> <div title=\"in quote\">\n> quoted html\n> </div>\n",
         {"in@14", "quote@17", "quoted@27", "html@34"}},
        {"[ref]: https://x.org \"Ref title\"\n\nsee [ref]\n", {"see@34", "ref@39"}},
        {"Setext\n======\n", {"Setext@0"}},
        {"~~struck~~ out\n", {"struck@2", "out@11"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
