// E-mail: the Subject and the body; no other headers, quotes or signature.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

// Each case runs one message, or several in a row, through CheckedWords in Email mode and compares
// the words and their byte offsets. Offsets count from the start of the whole text, skipped
// headers included.
class EmailWords : public testing::TestWithParam<WordsCase> {};

TEST_P(EmailWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Email, GetParam().text), GetParam().words);
}

// In "Subject: Re: Fwd: Meeting notes" the reply marks are dropped, so the first word is at 9 + 4
// + 5 = 18. A line "-- " ends the body only until the next "From " line of a mailbox; "a -- b"
// ends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmailWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {"From: A <a@x.org>\nTo: b@y.org\nSubject: Hello there\n\nBody text\n",
         {"Hello@39", "there@45", "Body@52", "text@57"}},
        {"Subject: Re: Fwd: Meeting notes\n\nok\n", {"Meeting@18", "notes@26", "ok@33"}},
        {"Subject: long\n subject line\nX-Mailer: Tool\n folded header\n\nbody\n",
         {"long@9", "subject@15", "line@23", "body@59"}},
        {"Received: from host\n\tby relay\nSubject: s\n\nb\n", {"s@39", "b@42"}},
        {"Hi,\n> quoted words\n>> deeper\n > spaced\nJD> supercite\nmine\n", {"Hi@0", "mine@53"}},
        {"text\n-- \nSignature Name\n", {"text@0"}},
        {"no headers here\njust text\n", {"no@0", "headers@3", "here@11", "just@16", "text@21"}},
        {"Subject: =?UTF-8?Q?caf=C3=A9?= time\n\nx\n", {"time@31", "x@37"}},
        {"From a@x Mon Jan  1 00:00:00 2024\nSubject: One\n\nfirst\n-- \nsig\n\nFrom b@y Tue Jan  "
         "2 00:00:00 2024\nSubject: Two\n\nsecond\n",
         {"One@43", "first@48", "Two@106", "second@111"}},
        {"Subject: crlf\r\n\r\nbody\r\n> q\r\n", {"crlf@9", "body@17"}},
        {"a -- b\nsee www.x.org and a@b.org\n", {"a@0", "b@5", "see@7", "and@21"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
