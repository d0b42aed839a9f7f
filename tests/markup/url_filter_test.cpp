// Plain text: addresses and paths are left out, the words around them and look-alikes stay.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

class UrlWords : public testing::TestWithParam<WordsCase> {};

TEST_P(UrlWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Text, GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {"see https://example.org/path?q=1 now", {"see@0", "now@33"}},
        {"(https://example.org/a_(b)) done", {"done@28"}},
        {"at https://example.org.", {"at@0"}},
        {"ftp://ftp.debian.org/debian and more", {"and@28", "more@32"}},
        {"write mailto:someone@example.org please", {"write@0", "please@33"}},
        {"host www.example.org/index here", {"host@0", "here@27"}},
        {"mail john.doe+tag@example.co.uk, thanks", {"mail@0", "thanks@33"}},
        {"<jane@example.org> wrote", {"wrote@19"}},
        {"read /usr/share/dict/words first", {"read@0", "first@27"}},
        {"edit ~/notes.txt or ./build/x or ../up/y", {"edit@0", "or@17", "or@30"}},
        {"on C:\\Windows\\System and C:/Temp too", {"on@0", "and@21", "too@33"}},
        {"and/or he/she stay", {"and@0", "or@4", "he@7", "she@10", "stay@14"}},
        {"Note: this at@ sign, a.b.c and end.",
         {"Note@0", "this@6", "at@11", "sign@15", "a@21", "b@23", "c@25", "and@27", "end@31"}},
        {"@handle user@host", {"handle@1", "user@8", "host@13"}},
        {"see(https://x.org/y)", {"see@0"}},
        {"a / slash, and C: drive", {"a@0", "slash@4", "and@11", "C@15", "drive@18"}},
        {"café https://x.org/é after", {"café@0", "after@23"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
