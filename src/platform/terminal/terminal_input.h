// What the terminal sends, turned into what the PC console gives: key bytes (an extended key as
// a zero byte, then its scan code) and mouse reports. Pure: fed with what curses reads.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/pc/backend.h"
#include "platform/pc/bounded_string.h"
#include "platform/pc/keys.h"

namespace platform {

// One key as console bytes: one byte, 0 and a scan code, or a character's UTF-8 bytes.
struct KeyBytes {
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  int count = 0;
};

// The console bytes of a curses key code (KEY_UP, ...); count 0 for keys the PC has not.
KeyBytes KeyBytesOfCursesKey(int keyCode);
// The console bytes of a character typed; count 0 when code page 437 cannot show it. With utf8,
// a character beyond ASCII comes as its UTF-8 bytes instead.
KeyBytes KeyBytesOfCharacter(char32_t character, bool utf8 = false);

// The buttons held, as the reports so far tell them.
struct MouseButtons {
  bool left = false, right = false;
};
// Decodes the parameters and final byte of an SGR report (CSI < b ; x ; y M/m), e.g. "<0;10;5"
// and 'M'. False when malformed. Wheel and middle-button reports move the pointer only.
bool DecodeSgrMouse(std::string_view parameters, char final, MouseButtons& buttons,
                    MouseReport& report);
// The same for a legacy report (CSI M b x y), each byte offset by 32.
bool DecodeLegacyMouse(std::uint32_t b, std::uint32_t x, std::uint32_t y, MouseButtons& buttons,
                       MouseReport& report);

struct DecodedInput {
  std::deque<std::uint8_t> keys;
  std::deque<MouseReport> mouse;
  bool statusReplySeen = false;  // the terminal answered a status request (CSI 0 n)
};

// Escape sequences that curses did not recognise come through as single characters. They are
// picked apart here: mouse reports, status replies, and keys in the common xterm and VT forms
// that the terminal description lacks; any other sequence is dropped, so that it never acts
// as Escape and letters.
class InputDecoder {
 public:
  // Characters typed beyond ASCII come as their UTF-8 bytes.
  void SetTypedUtf8(bool utf8) { typedUtf8_ = utf8; }
  void FeedKeyCode(int keyCode, DecodedInput& out);
  void FeedCharacter(char32_t character, DecodedInput& out);
  // Nothing more has arrived for now: a lone Escape is the Escape key.
  void EndOfInput(DecodedInput& out);
  // In the middle of a sequence whose rest is worth waiting a moment for.
  bool InsideSequence() const { return state_ == State::Csi || state_ == State::Legacy; }

 private:
  enum class State { Ground, Escape, Csi, Ss3, Legacy };
  static constexpr std::size_t ParameterCapacity = 32;

  void Emit(const KeyBytes& key, DecodedInput& out);
  void FinishCsi(char final, DecodedInput& out);

  State state_ = State::Ground;
  BoundedString<ParameterCapacity> parameters_;
  bool parametersOverflowed_ = false;
  std::uint32_t legacy_[3] = {0, 0, 0};
  int legacyCount_ = 0;
  MouseButtons buttons_;
  bool typedUtf8_ = false;
};

}  // namespace platform
