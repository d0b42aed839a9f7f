// The base protocol's framing: messages in any pieces, header fields in any case and order, and
// headers that frame nothing reported without losing the messages after them.
#include "lsp/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Next is drained after each piece, so a frame that an early piece completes is collected before
// later bytes arrive. Faults go into the same list as bodies, marked "fault: ", which lets the
// tests check their order too. Bodies are copied because the reader ends with this call.
std::vector<std::string> Frames(const std::vector<std::string>& pieces) {
  lsp::FrameReader reader;
  std::vector<std::string> frames;
  for (const std::string& piece : pieces) {
    reader.Feed(piece);
    lsp::FrameReader::Frame frame;
    while (reader.Next(frame))
      frames.push_back(frame.fault.empty() ? std::string(frame.body) : "fault: " + frame.fault);
  }
  return frames;
}

std::vector<std::string> OneByteAtATime(const std::string& bytes) {
  std::vector<std::string> pieces;
  for (char c : bytes) pieces.emplace_back(1, c);
  return pieces;
}

TEST(FramingTest, MessagesInAnyPieces) {
  // The first message takes 23 bytes: 17 of header field, 4 of line ends and 2 of body. The cuts
  // at 20 and 25 below therefore fall inside the blank line and inside the second message's field
  // name.
  const std::string two = "Content-Length: 2\r\n\r\n{}Content-Length: 7\r\n\r\n[1,2,3]";
  const std::vector<std::string> expected{"{}", "[1,2,3]"};
  EXPECT_EQ(Frames({two}), expected);
  EXPECT_EQ(Frames(OneByteAtATime(two)), expected);
  EXPECT_EQ(Frames({two.substr(0, 20), two.substr(20, 5), two.substr(25)}), expected);
}

TEST(FramingTest, HeaderFields) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"another field and any case",
       "content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH:  1 \r\n\r\n1",
       {"1"}},
      {"no length, then a good message",
       "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n2",
       {"fault: a header without a valid Content-Length", "2"}},
      {"a length that is no number",
       "Content-Length: 1x\r\n\r\n",
       {"fault: a header without a valid Content-Length"}},
      {"an empty body", "Content-Length: 0\r\n\r\n", {""}},
      {"a body not yet complete", "Content-Length: 5\r\n\r\nabc", {}},
      {"a length beyond the limit is skipped",
       "Content-Length: 99999999999\r\n\r\nabc",
       {"fault: a message longer than 1073741824 bytes"}},
  };
  // Frames makes a new reader for each case, so the unfinished or skipped body of one cannot
  // swallow the next.
  for (const Case& c : cases) EXPECT_EQ(Frames({c.bytes}), c.frames) << c.what;
}

TEST(FramingTest, AnEndlessHeaderIsAFault) {
  // The first piece has no line end, so it must fail on its size alone. The second piece's leading
  // blank line then ends that same block, which gives the second fault, and the good message
  // follows.
  std::vector<std::string> frames =
      Frames({std::string(lsp::HeaderBlockLimit + 1, 'x'), "\r\n\r\nContent-Length: 1\r\n\r\n3"});
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].rfind("fault: a header block longer", 0), 0u);
  EXPECT_EQ(frames[1], "fault: a header without a valid Content-Length") << "its remaining end";
  EXPECT_EQ(frames[2], "3");
}

}  // namespace
