// The frame screen and the messages every feature shows in it: the key prompt on the status
// line and "File Not Found".
#include "screen/frame_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/console.h"
#include "platform/pc/screen_memory.h"
#include "screen/screen_text.h"
#include "support/console_modes.h"
#include "support/fresh_program.h"
#include "support/memory_backend.h"
#include "support/screen_assertions.h"

namespace {

using testing_support::RowHasAttr;
using testing_support::RowText;

// A fresh program before each test gives an empty screen and an empty key script. Tests queue keys
// on the backend before they call a routine that waits, because an unanswered wait throws
// ScriptExhausted instead of blocking.
class FrameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &testing_support::FreshProgram(); }
  platform::MemoryBackend* backend;
};

// The positions in the other tests rest on these lengths: 20 characters centre at column 30, and
// 49 fill columns 15 to 63. The prompt is as long as the status line, so it covers it without
// leaving any of it at the sides.
TEST_F(FrameScreenTest, TheFixedTextsHaveTheirLengths) {
  EXPECT_EQ(screen::ProgramTitle.size(), 20u);
  EXPECT_EQ(screen::StatusLine.size(), 49u);
  EXPECT_EQ(screen::PressKeyText.size(), 49u);
  EXPECT_EQ(screen::StatusLine.substr(0, 3), "   ");
  EXPECT_EQ(screen::StatusLine.substr(46), "   ");
}

TEST_F(FrameScreenTest, TheFrameScreenSurroundsTheWorkingWindow) {
  screen::DrawFrameScreen();
  EXPECT_EQ(RowText(1, 30, 49), "Wordwarden   Ver .90");
  EXPECT_TRUE(RowHasAttr(1, 30, 49, screen::AccentAttr));
  EXPECT_EQ(RowText(2), std::string(80, char(196)));
  EXPECT_TRUE(RowHasAttr(2, 1, 80, screen::NormalAttr));
  EXPECT_EQ(RowText(24), std::string(80, char(196)));
  EXPECT_EQ(RowText(25, 15, 63), screen::StatusLine);
  EXPECT_TRUE(RowHasAttr(25, 15, 63, screen::NormalAttr));
  // The window leaves out rows 1, 2, 24 and 25, so window output cannot overwrite the title, the
  // rules or the status line.
  EXPECT_EQ(platform::Console.top, 3);
  EXPECT_EQ(platform::Console.bottom, 23);
}

TEST_F(FrameScreenTest, PressKeyPromptCoversTheStatusLineAndPutsItBack) {
  screen::DrawFrameScreen();
  // The length is given because the text begins with a zero byte, which would otherwise end it.
  // Zero and H are one extended key, and z is a second key that must stay queued.
  backend->TypeKeys(std::string_view("\0Hz", 3));
  screen::PressKeyPrompt();
  EXPECT_EQ(RowText(25, 15, 63), screen::StatusLine);
  EXPECT_EQ(backend->KeysLeft(), 1u);  // the prompt took one whole key, not more
}

TEST_F(FrameScreenTest, PressKeyPromptShowsItsTextWhileWaiting) {
  screen::DrawFrameScreen();
  // With no key queued the wait throws, which leaves the screen as it is during the wait. After a
  // normal return the status line would already be back.
  EXPECT_THROW(screen::PressKeyPrompt(), platform::ScriptExhausted);
  EXPECT_EQ(RowText(25, 15, 63), screen::PressKeyText);
  EXPECT_TRUE(RowHasAttr(25, 15, 63, screen::AccentAttr));
  EXPECT_EQ(RowText(25, 1, 14), std::string(14, ' '));
}

TEST_F(FrameScreenTest, ShowFileNotFoundCentresTheNameAndWaits) {
  screen::DrawFrameScreen();
  backend->TypeKeys("k");
  screen::ShowFileNotFound("LETTER.TXT");
  // 17 characters of message and 10 of name make 27, and (80 - 27) / 2 gives column 26.
  EXPECT_EQ(RowText(10, 26, 52), "File Not Found - LETTER.TXT");
  EXPECT_TRUE(RowHasAttr(10, 26, 52, screen::AccentAttr));
  EXPECT_EQ(platform::CellChar(25, 10), ' ');
}

TEST_F(FrameScreenTest, ShowFileNotFoundCentresAUtfEightNameByItsCharacters) {
  screen::DrawFrameScreen();
  testing_support::UseConsole(testing_support::Shown::LinuxUtf8);
  backend->TypeKeys("k");
  // Each é takes two bytes, so the name has 12 bytes but 10 characters and must again start at
  // column 26. Counted in bytes, the text would start at column 25, which has to be blank.
  screen::ShowFileNotFound("r\xC3\xA9sum\xC3\xA9.txt");
  EXPECT_EQ(testing_support::ShownText(10, 26, 52), "File Not Found - résumé.txt");
  EXPECT_EQ(platform::CellChar(25, 10), ' ');
  EXPECT_EQ(platform::CellChar(53, 10), ' ');
}

TEST_F(FrameScreenTest, ShowFileNotFoundRunsALongNameOnFromTheLeftEdge) {
  screen::DrawFrameScreen();
  backend->TypeKeys("k");
  std::string name = "/home/user/" + std::string(90, 'd') + "/LETTER.TXT";
  screen::ShowFileNotFound(name);
  // The name has 112 characters and the message 129 with it, more than one row holds. Joining the
  // rows checks the run-on across the edge.
  std::string shown = RowText(10) + RowText(11) + RowText(12);
  EXPECT_EQ(shown.substr(0, 17 + name.size()), "File Not Found - " + name);
}

}  // namespace
