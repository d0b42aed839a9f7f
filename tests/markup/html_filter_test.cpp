// HTML: text and the read attributes; no tags, comments, scripts, styles, code or entities.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

// Each case passes a piece of HTML through CheckedWords in Html mode and expects exactly the
// listed words, in order, with their byte offsets in the source. A word missing, added or shifted
// fails the case.
class HtmlWords : public testing::TestWithParam<WordsCase> {};

TEST_P(HtmlWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Html, GetParam().text), GetParam().words);
}

// An entity splits a word: in "caf&eacute;" only "caf" is left, while the "&" of "AT&T" starts no
// entity and both sides stay. A "<" before a blank is text, but "c<d" opens a tag that never
// closes, so "d" is dropped. Of the attributes, alt, title, placeholder and aria-label are read;
// href, class and value are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {"<p>Hello <b>world</b></p>", {"Hello@3", "world@12"}},
        {"<img src=\"pic.png\" alt=\"A picture\" title='Tip text'>",
         {"A@24", "picture@26", "Tip@42", "text@46"}},
        {"<input placeholder=\"Type here\" aria-label=\"Search box\" value=\"skip\">",
         {"Type@20", "here@25", "Search@43", "box@50"}},
        {"<a href=\"https://x.org\" class=\"nav\">link</a>", {"link@36"}},
        {"a<!-- comment words -->b", {"a@0", "b@23"}},
        {"<script>var words = 1;</script><style>p { color: red }</style>after", {"after@62"}},
        {"<SCRIPT type=x>if (a < b) x();</SCRIPT >after", {"after@40"}},
        {"see <code>code</code> and <pre>pre <b>bold</b></pre> end", {"see@0", "and@22", "end@53"}},
        {"caf&eacute; &amp; &#233;t&#xE9; bar", {"caf@0", "t@24", "bar@32"}},
        {"AT&T & co", {"AT@0", "T@3", "co@7"}},
        {"<!DOCTYPE html><?xml version=\"1.0\"?>text", {"text@36"}},
        {"<![CDATA[ raw data ]]>after", {"after@22"}},
        {"a < b and c<d", {"a@0", "b@4", "and@6", "c@10"}},
        {"<br/>one<img alt=\"two\"/>three", {"one@5", "two@18", "three@24"}},
        {"<p title=\"x &amp; y\">z</p>", {"x@10", "y@18", "z@21"}},
        {"<td alt=unquoted>cell</td>", {"unquoted@8", "cell@17"}},
        {"<unclosed attribute=\"forever", {}},
        {"<p>Visit https://x.org/page today</p>", {"Visit@3", "today@28"}},
        {"<kbd>Ctrl</kbd> <samp>out</samp> <tt>tt</tt> <var>v</var> ok", {"ok@58"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
