// Signals while Wordwarden holds the terminal: a resize is only noted (on a self-pipe, so a wait
// on the terminal wakes), a stop gives the terminal back until the program goes on, and ending
// or crash signals give the terminal back (and remove an unfinished save) before their default
// action still happens. The tools, which never take the terminal, have the last part only.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace platform {

// Installs the handlers. Runs before curses starts, which then leaves them alone. False when
// the resize notices cannot be set up: no descriptor is left for them.
bool InstallTerminalSignals();

// For a program that never takes the terminal: ending and crash signals remove an unfinished
// save before their default action. One ignored when the program started (nohup) stays so.
void InstallSaveCleanupSignals();

// What a handler sends to give the terminal back and to take it again after a stop.
struct TerminalSequences {
  std::string_view reset, resume, mouseOn;
};
// What a handler needs: precomputed, as a handler may only write() and tcsetattr(). Each
// sequence is cut to a fixed size.
void SetTerminalRescue(int ttyFd, const termios& saved, const TerminalSequences& sequences);
// Whether the terminal is in Wordwarden's modes just now (not while a child program runs).
void SetTerminalTaken(bool taken);
void SetMouseReportingNoted(bool on);
// True once after the program went on from a stop: the screen must be painted afresh. The
// resize descriptor has become readable too.
bool TakeResumeNotice();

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
