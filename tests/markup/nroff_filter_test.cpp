// Manual pages: text and prose macros' arguments; no requests, comments, blocks or escapes.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

class NroffWords : public testing::TestWithParam<WordsCase> {};

TEST_P(NroffWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Nroff, GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NroffWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {".TH LS 1 2024 \"GNU\" \"User Commands\"\n.SH NAME\nls \\- list directory\n",
         {"NAME@40", "ls@45", "list@51", "directory@56"}},
        {".\\\" a comment line\ntext\n", {"text@19"}},
        {"word \\\" trailing comment\nnext\n", {"word@0", "next@25"}},
        {"\\fBbold\\fR and \\fIitalic\\fP and \\f(CWmono\\f[] end\n",
         {"bold@3", "and@11", "italic@18", "and@28", "mono@37", "end@46"}},
        {"dash\\(em here \\[em] there \\*(Tm \\*[str] \\*x ok\n",
         {"dash@0", "here@9", "there@20", "ok@44"}},
        {"\\s-1SMALL\\s0 and \\s+2big\\s12x\\s(10y\n",
         {"SMALL@4", "and@13", "big@21", "x@28", "y@34"}},
        {"a\\&b \\e c \\- d \\% e\n", {"a@0", "b@3", "c@8", "d@13", "e@18"}},
        {".B bold words\n.BR ls (1)\n.I it\n", {"bold@3", "words@8", "ls@18", "it@28"}},
        {".SS Sub heading\n.PP\nPara\n.TP\n.B \\-v\nverbose\n",
         {"Sub@4", "heading@8", "Para@20", "verbose@36"}},
        {"\\fB\\-\\-no\\-color\\fR or \\-v, [\\-x] well\\-known\n",
         {"or@20", "well@34", "known@40"}},
        {"e.g. '\\-\\-block\\-size=M' ok\n", {"e@0", "g@2", "M@22", "ok@25"}},
        {".de XX\nmacro body\n..\nafter\n", {"after@21"}},
        {"see https://a.org/modify\\-persistent\\-disk#autodelete and\n"
         "['https://b.com/auth/cloud\\-platform'] user@example.org\\e\nok\n",
         {"see@0", "and@54", "ok@116"}},
        // An address whose hyphens are escaped is an address whole.
        {"mail \\fIservice\\-name@project\\-id.iam.example.com\\fR now\n",
         {"mail@0", "now@53"}},
        {".nf\nsp\n.fi\n.sp 2\n.ft B\n.in +4\ntext\n", {"sp@4", "text@30"}},
        {".EX\n$ code here\n.EE\ndone\n", {"done@20"}},
        {".TS\nbox;\nl l.\ncell\tother\n.TE\nafter\n", {"cell@14", "other@19", "after@29"}},
        {"\\w'width'x \\h'1i'y \\v'-1'z\n", {"x@9", "y@17", "z@25"}},
        {".IX Header \"NAME\"\n.Vb 1\n\\& code\n.Ve\nprose\n", {"prose@36"}},
        {"see https://x.org and /usr/bin here\n", {"see@0", "and@18", "here@31"}},
        {".UR https://x.org\nlink\n.UE\n", {"link@18"}},
        {"'br\n'\\\" comment\nok\n", {"ok@16"}},
        {"\\n(.lreg \\n[reg]x \\n+ay\n", {"reg@5", "x@16", "y@22"}},
        // A delimited escape's delimiter is a whole character, and so is what closes it.
        {"\\wéwidthéx ok\n", {"x@11", "ok@13"}},
        {"\\h\xC3wé ok\nnext\n", {"next@10"}},
        // An overlong form is two characters: \z takes the first.
        {"\\z\xC0\xAFx\n", {"\xAFx@3"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
