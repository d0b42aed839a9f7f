// Terminal input as the PC console's key bytes: curses key codes, characters typed, and the
// escape sequences curses leaves to us (mouse reports, status replies, keys it does not know).
#include "platform/terminal/terminal_input.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the way from terminal input to the key bytes a PC program reads. The first tests convert
// single curses codes and characters; the later ones feed an InputDecoder one character at a time,
// which gathers keys, mouse reports and status replies in a DecodedInput. The decoder holds back
// an Escape until it knows whether a sequence follows, so the end of the input has to be announced
// to it. This helper copies only the bytes that count covers, so an empty result means the key is
// dropped.
Bytes BytesOf(const platform::KeyBytes& key) {
  return Bytes(key.bytes, key.bytes + key.count);
}

TEST(TerminalKeys, CursesKeyCodesBecomePcKeys) {
  // Keys without a character are a 0 followed by the PC scan code. F1 to F10 are 58 plus their
  // number, but F11 and F12 are 133 and 134, outside that run. Keys with no PC equivalent, such as
  // F13, and the codes for mouse and resize give no bytes at all.
  const std::pair<int, Bytes> cases[] = {
      {KEY_UP, {0, 72}},     {KEY_DOWN, {0, 80}},   {KEY_LEFT, {0, 75}},  {KEY_RIGHT, {0, 77}},
      {KEY_HOME, {0, 71}},   {KEY_END, {0, 79}},    {KEY_PPAGE, {0, 73}}, {KEY_NPAGE, {0, 81}},
      {KEY_IC, {0, 82}},     {KEY_DC, {0, 83}},     {KEY_F(1), {0, 59}},  {KEY_F(10), {0, 68}},
      {KEY_F(11), {0, 133}}, {KEY_F(12), {0, 134}}, {KEY_BACKSPACE, {8}}, {KEY_ENTER, {13}},
      {KEY_FIND, {0, 71}},   {KEY_SELECT, {0, 79}}, {KEY_A1, {0, 71}},    {KEY_C3, {0, 81}},
      {KEY_BTAB, {0, 15}},   {KEY_MOUSE, {}},       {KEY_F(13), {}},      {KEY_RESIZE, {}},
  };
  for (const auto& [code, bytes] : cases)
    EXPECT_EQ(BytesOf(platform::KeyBytesOfCursesKey(code)), bytes) << keyname(code);
}

// Delete (127) arrives as Backspace (8), and the character 0 becomes the pair 0, 3, since a single
// 0 would be taken for the start of a two-byte key. Other characters go through code page 437:
// U+00E9 becomes 130.
TEST(TerminalKeys, CharactersBecomeTheirCodePageBytes) {
  // The glyph of 1 (a smiling face) would arrive as Ctrl-A: it is not taken as typed.
  const std::pair<char32_t, Bytes> cases[] = {
      {13, {13}},         {9, {9}},           {127, {8}},      {8, {8}},        {3, {3}},
      {26, {26}},         {0, {0, 3}},        {'a', {'a'}},    {'~', {'~'}},    {U'\u00E9', {130}},
      {U'\u2500', {196}}, {U'\u00A0', {255}}, {U'\u263A', {}}, {U'\u20AC', {}}, {U'\u0085', {}},
  };
  for (const auto& [character, bytes] : cases)
    EXPECT_EQ(BytesOf(platform::KeyBytesOfCharacter(character)), bytes)
        << "U+" << std::hex << static_cast<unsigned>(character);
}

TEST(TerminalKeys, CharactersTypedAsUtfEightComeAsTheirBytes) {
  // The same conversion with its UTF-8 flag set: a character gives one to four bytes, and those
  // the code page lacks, such as U+2019, now get through. Delete still becomes 8.
  const std::pair<char32_t, Bytes> cases[] = {
      {'a', {'a'}},
      {127, {8}},
      {U'\u00E9', {0xC3, 0xA9}},
      {U'\u2019', {0xE2, 0x80, 0x99}},
      {U'\U0001F600', {0xF0, 0x9F, 0x98, 0x80}},
      {U'\u0085', {}},  // a C1 control is no character typed
  };
  for (const auto& [character, bytes] : cases)
    EXPECT_EQ(BytesOf(platform::KeyBytesOfCharacter(character, true)), bytes)
        << "U+" << std::hex << static_cast<unsigned>(character);
  platform::InputDecoder decoder;
  // Has to be set before the characters come, as each is converted when fed. Five characters give
  // six bytes here.
  decoder.SetTypedUtf8(true);
  platform::DecodedInput out;
  for (char32_t c : std::u32string(U"na\u00EFve")) decoder.FeedCharacter(c, out);
  EXPECT_EQ(Bytes(out.keys.begin(), out.keys.end()), (Bytes{'n', 'a', 0xC3, 0xAF, 'v', 'e'}));
}

// The fields of a mouse report with the comparison and printing that let EXPECT_EQ work on whole
// lists of them.
struct Mouse {
  int column, row;
  bool left, right;
  bool operator==(const Mouse&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Mouse& m) {
  return out << "(" << m.column << "," << m.row << (m.left ? " L" : "") << (m.right ? " R" : "")
             << ")";
}

// Whatever a case leaves out is expected to be absent: no mouse reports and no status reply.
struct DecodeCase {
  const char* what;
  std::u32string input;
  Bytes keys;
  std::vector<Mouse> mouse = {};
  bool statusReply = false;
};

// The order of arrival is kept, since a press and its release differ only in their places in the
// list.
std::vector<Mouse> MouseOf(const platform::DecodedInput& out) {
  std::vector<Mouse> reports;
  for (const platform::MouseReport& r : out.mouse)
    reports.push_back({r.column, r.row, r.left, r.right});
  return reports;
}

TEST(TerminalDecoder, SequencesBecomeKeysMouseReportsOrNothing) {
  // In a report such as "<0;10;5M" the numbers are the button code, column and row counted from 1,
  // hence cell (9, 4); a small m at the end is a release. Adding 32 marks motion, so 32 is a drag
  // with the left button and 35 is motion with none. The legacy form sends three characters, each
  // 32 too high: space is button 0, and "!" is 33 - 32 = 1, which becomes column 0.
  const DecodeCase cases[] = {
      {"plain keys", U"ab\r", {'a', 'b', 13}},
      {"a lone Escape", U"\x1b", {27}},
      {"two Escapes", U"\x1b\x1b", {27, 27}},
      {"Escape then a key", U"\x1bx", {27, 'x'}},
      {"left press", U"\x1b[<0;10;5M", {}, {{9, 4, true, false}}},
      {"press and release",
       U"\x1b[<0;10;5M\x1b[<0;11;5m",
       {},
       {{9, 4, true, false}, {10, 4, false, false}}},
      {"right press", U"\x1b[<2;1;1M", {}, {{0, 0, false, true}}},
      {"drag with left", U"\x1b[<32;3;4M", {}, {{2, 3, true, false}}},
      {"motion with no button",
       U"\x1b[<0;1;1M\x1b[<35;3;4M",
       {},
       {{0, 0, true, false}, {2, 3, false, false}}},
      {"wheel moves only", U"\x1b[<64;3;4M", {}, {{2, 3, false, false}}},
      {"middle button moves only", U"\x1b[<1;3;4M", {}, {{2, 3, false, false}}},
      {"legacy press and release",
       U"\x1b[M !!\x1b[M#\"!",
       {},
       {{0, 0, true, false}, {1, 0, false, false}}},
      {"keys around a report", U"a\x1b[<0;2;2Mb", {'a', 'b'}, {{1, 1, true, false}}},
      {"status reply", U"\x1b[0n", {}, {}, true},
      {"End as CSI 4 ~", U"\x1b[4~", {0, 79}},
      {"PgUp as CSI 5 ~", U"\x1b[5~", {0, 73}},
      {"F5 as CSI 15 ~", U"\x1b[15~", {0, 63}},
      {"Up as CSI A", U"\x1b[A", {0, 72}},
      {"Home in application mode", U"\x1bOH", {0, 71}},
      {"F1 in application mode", U"\x1bOP", {0, 59}},
      {"keypad Enter", U"\x1bOM", {13}},
      {"a key with modifiers is dropped", U"\x1b[1;5A", {}},
      {"an unknown key is dropped", U"\x1b[99~x", {'x'}},
      {"a report at column 0 is malformed", U"\x1b[<0;0;5M", {}},
      {"a report cut short by a control key", U"\x1b[<0;10\x03", {3}},
      {"a sequence too long is dropped", U"\x1b[<0;1111111111111111111111111111111111111;1M", {}},
      {"a report cut short at the end", U"\x1b[<0;10", {}},
  };
  for (const DecodeCase& c : cases) {
    // A new decoder for each case, so a sequence left unfinished cannot swallow the start of the
    // next.
    platform::InputDecoder decoder;
    platform::DecodedInput out;
    for (char32_t unit : c.input) decoder.FeedCharacter(unit, out);
    // Settles what is still held back: a lone Escape becomes key 27, while a report cut short is
    // dropped without a trace.
    decoder.EndOfInput(out);
    SCOPED_TRACE(c.what);
    // All three results are compared each time, so a sequence that should give a report must not
    // leak its characters as keys.
    EXPECT_EQ(Bytes(out.keys.begin(), out.keys.end()), c.keys);
    EXPECT_EQ(MouseOf(out), c.mouse);
    EXPECT_EQ(out.statusReplySeen, c.statusReply);
  }
}

TEST(TerminalDecoder, WaitsForTheRestOfASequenceButNotAfterEscape) {
  platform::InputDecoder decoder;
  platform::DecodedInput out;
  decoder.FeedCharacter(27, out);
  EXPECT_FALSE(decoder.InsideSequence());  // curses already waited for what follows Escape
  // The Escape has to be remembered although the decoder did not call itself inside a sequence;
  // otherwise these would be plain keys.
  for (char32_t c : std::u32string(U"[<0;1")) decoder.FeedCharacter(c, out);
  EXPECT_TRUE(decoder.InsideSequence());
  // The second part completes "<0;1;1M": the pieces join across the pause into exactly one report.
  for (char32_t c : std::u32string(U";1M")) decoder.FeedCharacter(c, out);
  EXPECT_FALSE(decoder.InsideSequence());
  EXPECT_EQ(out.mouse.size(), 1u);
}

TEST(TerminalDecoder, AKeyCodeEndsAPendingEscape) {
  platform::InputDecoder decoder;
  platform::DecodedInput out;
  decoder.FeedCharacter(27, out);
  // A key code cannot continue an Escape sequence, so the held Escape goes out first and the order
  // of typing is kept.
  decoder.FeedKeyCode(KEY_DOWN, out);
  EXPECT_EQ(Bytes(out.keys.begin(), out.keys.end()), (Bytes{27, 0, 80}));
}

}  // namespace
