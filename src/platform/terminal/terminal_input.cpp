// Terminal input decoding: curses key codes, characters and the escape sequences curses leaves
// alone (mouse reports, status replies, unknown keys).
#include "platform/terminal/terminal_input.h"

#include <curses.h>

#include <charconv>
#include <string>

#include "platform/pc/codepage437.h"
#include "platform/pc/text_cells.h"

namespace platform {
namespace {

KeyBytes Plain(std::uint8_t byte) {
  KeyBytes key;
  key.bytes[0] = byte;
  key.count = 1;
  return key;
}

KeyBytes Extended(std::uint8_t scan) {
  KeyBytes key;
  key.bytes[1] = scan;
  key.count = 2;
  return key;
}

struct KeyCodeScan {
  int keyCode;
  std::uint8_t scan;
};

// The keypad's corner keys (A1, A3, C1, C3) are Home, PgUp, End and PgDn on the PC; so are
// Find and Select, which a VT220 keyboard has where the PC has Home and End.
constexpr KeyCodeScan ExtendedKeys[] = {
    {KEY_UP, ScanUp},         {KEY_DOWN, ScanDown}, {KEY_LEFT, ScanLeft},  {KEY_RIGHT, ScanRight},
    {KEY_HOME, ScanHome},     {KEY_END, ScanEnd},   {KEY_PPAGE, ScanPgUp}, {KEY_NPAGE, ScanPgDn},
    {KEY_IC, ScanIns},        {KEY_DC, ScanDel},    {KEY_A1, ScanHome},    {KEY_A3, ScanPgUp},
    {KEY_C1, ScanEnd},        {KEY_C3, ScanPgDn},   {KEY_FIND, ScanHome},  {KEY_SELECT, ScanEnd},
    {KEY_BTAB, ScanShiftTab}, {KEY_F(11), ScanF11}, {KEY_F(12), ScanF12},
};

// Reads "a;b;c" as three numbers.
bool ThreeNumbers(std::string_view text, int (&numbers)[3]) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || next == at) return false;
    at = next;
    if (i < 2) {
      if (at == end || *at != ';') return false;
      ++at;
    }
  }
  return at == end;
}

constexpr int WheelBit = 64, MotionBit = 32, ButtonBits = 3;
constexpr int LeftButton = 0, RightButton = 2, NoButton = 3;

// Motion reports name the one button held (none as 3); a press or release names its button.
void UpdateButtons(int code, bool release, MouseButtons& buttons) {
  if (code & WheelBit) return;
  int button = code & ButtonBits;
  if (release) {
    if (button == LeftButton) buttons.left = false;
    if (button == RightButton) buttons.right = false;
    if (button == NoButton) buttons = MouseButtons{};
  } else if (code & MotionBit) {
    if (button == NoButton) buttons = MouseButtons{};
    if (button == LeftButton) buttons.left = true;
    if (button == RightButton) buttons.right = true;
  } else {
    if (button == LeftButton) buttons.left = true;
    if (button == RightButton) buttons.right = true;
  }
}

struct FinalScan {
  char final;
  std::uint8_t scan;
};
// Keys in the common xterm and VT forms, for terminals whose description does not list them
// (tmux sends Home as CSI 1 ~ whatever TERM says). Keys with modifiers are not the PC's.
constexpr FinalScan CursorFinals[] = {
    {'A', ScanUp},  {'B', ScanDown}, {'C', ScanRight},  {'D', ScanLeft},   {'H', ScanHome},
    {'F', ScanEnd}, {'P', ScanF1},   {'Q', ScanF1 + 1}, {'R', ScanF1 + 2}, {'S', ScanF1 + 3},
};
struct NumberScan {
  int number;
  std::uint8_t scan;
};
constexpr NumberScan TildeNumbers[] = {
    {1, ScanHome},    {2, ScanIns},     {3, ScanDel},     {4, ScanEnd},     {5, ScanPgUp},
    {6, ScanPgDn},    {7, ScanHome},    {8, ScanEnd},     {11, ScanF1},     {12, ScanF1 + 1},
    {13, ScanF1 + 2}, {14, ScanF1 + 3}, {15, ScanF1 + 4}, {17, ScanF1 + 5}, {18, ScanF1 + 6},
    {19, ScanF1 + 7}, {20, ScanF1 + 8}, {21, ScanF1 + 9}, {23, ScanF11},    {24, ScanF12},
};

KeyBytes KeyOfFinal(char final) {
  for (const FinalScan& entry : CursorFinals)
    if (entry.final == final) return Extended(entry.scan);
  return KeyBytes{};
}

KeyBytes KeyOfCsi(std::string_view parameters, char final) {
  if (parameters.empty()) return KeyOfFinal(final);
  int number = 0;
  auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  if (final != '~' || error != std::errc() || end != parameters.data() + parameters.size())
    return KeyBytes{};
  for (const NumberScan& entry : TildeNumbers)
    if (entry.number == number) return Extended(entry.scan);
  return KeyBytes{};
}

MouseReport Report(int x, int y, const MouseButtons& buttons) {
  MouseReport report;
  report.column = x - 1;
  report.row = y - 1;
  report.left = buttons.left;
  report.right = buttons.right;
  return report;
}

}  // namespace

KeyBytes KeyBytesOfCursesKey(int keyCode) {
  if (keyCode == KEY_BACKSPACE) return Plain(Bs);
  if (keyCode == KEY_ENTER) return Plain(KeyEnter);
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10))
    return Extended(static_cast<std::uint8_t>(ScanF1 + keyCode - KEY_F(1)));
  for (const KeyCodeScan& entry : ExtendedKeys)
    if (entry.keyCode == keyCode) return Extended(entry.scan);
  return KeyBytes{};
}

KeyBytes KeyBytesOfCharacter(char32_t character, bool utf8) {
  if (character == 0) return Extended(ScanCtrlTwo);  // Ctrl+2 (Ctrl+@) on the PC
  if (character == Del) return Plain(Bs);
  if (character < Del) return Plain(static_cast<std::uint8_t>(character));
  constexpr char32_t LastCharacter = 0x10FFFF, FirstSurrogate = 0xD800, LastSurrogate = 0xDFFF;
  if (utf8) {
    KeyBytes key;
    if (character < 0xA0 || character > LastCharacter ||
        (character >= FirstSurrogate && character <= LastSurrogate))
      return key;  // C1 controls and what no UTF-8 sequence can hold
    std::string bytes;
    AppendUtf8(character, bytes);
    for (char c : bytes) key.bytes[key.count++] = static_cast<std::uint8_t>(c);
    return key;
  }
  int code = Cp437FromGlyph(character);
  // A glyph of the PC's symbols 1..31 would arrive as a control key: not a character typed.
  if (code < 128) return KeyBytes{};
  return Plain(static_cast<std::uint8_t>(code));
}

bool DecodeSgrMouse(std::string_view parameters, char final, MouseButtons& buttons,
                    MouseReport& report) {
  if (parameters.empty() || parameters[0] != '<' || (final != 'M' && final != 'm')) return false;
  int numbers[3];
  if (!ThreeNumbers(parameters.substr(1), numbers)) return false;
  if (numbers[1] < 1 || numbers[2] < 1) return false;
  UpdateButtons(numbers[0], final == 'm', buttons);
  report = Report(numbers[1], numbers[2], buttons);
  return true;
}

bool DecodeLegacyMouse(std::uint32_t b, std::uint32_t x, std::uint32_t y, MouseButtons& buttons,
                       MouseReport& report) {
  constexpr std::uint32_t Offset = 32, Largest = 255;
  if (b < Offset || x <= Offset || y <= Offset || b > Largest || x > Largest || y > Largest)
    return false;
  int code = static_cast<int>(b - Offset);
  UpdateButtons(code, (code & ButtonBits) == NoButton && !(code & MotionBit), buttons);
  report = Report(static_cast<int>(x - Offset), static_cast<int>(y - Offset), buttons);
  return true;
}

void InputDecoder::Emit(const KeyBytes& key, DecodedInput& out) {
  for (int i = 0; i < key.count; ++i) out.keys.push_back(key.bytes[i]);
}

void InputDecoder::FeedKeyCode(int keyCode, DecodedInput& out) {
  EndOfInput(out);
  state_ = State::Ground;
  Emit(KeyBytesOfCursesKey(keyCode), out);
}

void InputDecoder::FeedCharacter(char32_t character, DecodedInput& out) {
  switch (state_) {
    case State::Ground:
      if (character == Esc)
        state_ = State::Escape;
      else
        Emit(KeyBytesOfCharacter(character, typedUtf8_), out);
      return;
    case State::Escape:
      if (character == '[' || character == 'O') {
        state_ = character == '[' ? State::Csi : State::Ss3;
        parameters_.Clear();
        parametersOverflowed_ = false;
        return;
      }
      // Escape followed at once by a key: the Escape key, then that key (Alt held on most
      // terminals).
      Emit(Plain(27), out);
      state_ = State::Ground;
      FeedCharacter(character, out);
      return;
    case State::Ss3:
      state_ = State::Ground;
      if (character == 'M')
        Emit(Plain(13), out);  // the keypad's Enter in application mode
      else if (character < 0x7F)
        Emit(KeyOfFinal(static_cast<char>(character)), out);
      return;
    case State::Legacy:
      legacy_[legacyCount_++] = character;
      if (legacyCount_ == 3) {
        MouseReport report;
        if (DecodeLegacyMouse(legacy_[0], legacy_[1], legacy_[2], buttons_, report))
          out.mouse.push_back(report);
        state_ = State::Ground;
      }
      return;
    case State::Csi:
      if (character >= 0x20 && character <= 0x3F) {
        if (parameters_.Full()) parametersOverflowed_ = true;
        parameters_.Append(static_cast<char>(character));
      } else if (character >= 0x40 && character <= 0x7E) {
        FinishCsi(static_cast<char>(character), out);
      } else {
        // Not part of a sequence: the sequence was cut short; this starts afresh.
        state_ = State::Ground;
        FeedCharacter(character, out);
      }
      return;
  }
}

void InputDecoder::FinishCsi(char final, DecodedInput& out) {
  state_ = State::Ground;
  if (parametersOverflowed_) return;
  if (final == 'M' && parameters_.Empty()) {
    state_ = State::Legacy;
    legacyCount_ = 0;
    return;
  }
  if (final == 'n' && parameters_ == "0") {
    out.statusReplySeen = true;
    return;
  }
  MouseReport report;
  if (DecodeSgrMouse(parameters_, final, buttons_, report))
    out.mouse.push_back(report);
  else
    Emit(KeyOfCsi(parameters_, final), out);
}

void InputDecoder::EndOfInput(DecodedInput& out) {
  if (state_ == State::Escape) Emit(Plain(27), out);
  state_ = State::Ground;
}

}  // namespace platform
