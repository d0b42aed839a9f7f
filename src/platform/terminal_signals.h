// Signals while Wordwarden holds the terminal: a resize is only noted (on a self-pipe, so a wait
// on the terminal wakes), and ending or crash signals give the terminal back before their
// default action still happens.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace platform {

// Installs the handlers. Runs before curses starts, which then leaves them alone.
void InstallTerminalSignals();

// What a handler needs to give the terminal back: precomputed, as a handler may only write()
// and tcsetattr(). The reset sequence is cut to a fixed size.
void SetTerminalRescue(int ttyFd, const termios& saved, std::string_view resetSequence);
// Whether the terminal is in Wordwarden's modes just now (not while a child program runs).
void SetTerminalTaken(bool taken);

// The descriptor that becomes readable when the size changed; TakeResizeNotice empties it.
int ResizeNoticeDescriptor();
bool TakeResizeNotice();

// Interrupt and quit are ignored while a child program is waited for, as system() does.
struct InterruptActions {
  struct sigaction interrupt, quit;
};
InterruptActions IgnoreInterrupts();
void RestoreInterrupts(const InterruptActions& saved);
// In a child before exec: the dispositions Wordwarden ignores go back to their defaults.
void DefaultSignalsForChild();

}  // namespace platform
