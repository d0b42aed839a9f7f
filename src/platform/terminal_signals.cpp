// Signal handlers for the terminal backend. Everything a handler touches is set up beforehand;
// the handlers call only async-signal-safe functions.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Handlers and ordinary code meet only through the statics below. The rescue data must be stored
// before terminalTaken is raised, since an ending or crash signal that finds the flag set writes
// the reset bytes and restores the saved modes from it. A resize instead travels as a byte through
// a pipe, to be drained outside the handler.
constexpr std::size_t ResetCapacity = 256;

struct Rescue {
  int fd = -1;
  termios saved{};
  char reset[ResetCapacity] = {};
  std::size_t resetLength = 0;
};
Rescue rescue;
volatile sig_atomic_t terminalTaken = 0;
int resizePipe[2] = {-1, -1};

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void GiveTerminalBackAndReraise(int signal) {
  int savedErrno = errno;
  if (terminalTaken) {
    // Cleared before the write: sa_mask is empty, so a different signal can interrupt this
    // handler, and it must not send the reset again.
    terminalTaken = 0;
    ssize_t ignored = ::write(rescue.fd, rescue.reset, rescue.resetLength);
    (void)ignored;
    ::tcsetattr(rescue.fd, TCSANOW, &rescue.saved);
  }
  // SA_RESETHAND made the action the default again: it happens as soon as this returns.
  ::raise(signal);
  errno = savedErrno;
}

void NoteResize(int) {
  int savedErrno = errno;
  char note = 'w';
  // A full pipe makes this fail at once, which loses nothing: the unread bytes already make the
  // descriptor readable.
  ssize_t ignored = ::write(resizePipe[1], &note, 1);
  (void)ignored;
  errno = savedErrno;
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

void SetDisposition(int signal, void (*handler)(int)) {
  Handle(signal, handler, 0);
}

}  // namespace

void InstallTerminalSignals() {
  // A repeated call keeps the existing pipe. Without a pipe both ends stay -1 and TakeResizeNotice
  // reports false.
  if (resizePipe[0] < 0 && ::pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    resizePipe[0] = resizePipe[1] = -1;
  Handle(SIGWINCH, NoteResize, SA_RESTART);
  for (int signal : EndingSignals) Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
  for (int signal : CrashSignals) Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
  // A reader that went away makes a write fail (reported as a write error), not kill us.
  SetDisposition(SIGPIPE, SIG_IGN);
}

void SetTerminalRescue(int ttyFd, const termios& saved, std::string_view resetSequence) {
  rescue.fd = ttyFd;
  rescue.saved = saved;
  rescue.resetLength = std::min(resetSequence.size(), ResetCapacity);
  std::memcpy(rescue.reset, resetSequence.data(), rescue.resetLength);
}

void SetTerminalTaken(bool taken) {
  terminalTaken = taken ? 1 : 0;
}

int ResizeNoticeDescriptor() {
  return resizePipe[0];
}

// Merges all pending resizes into one true. With 70 notes waiting, the reads take 64, then 6, then
// fail because the pipe is non-blocking, which ends the loop.
bool TakeResizeNotice() {
  if (resizePipe[0] < 0) return false;
  bool noted = false;
  char notes[64];
  while (::read(resizePipe[0], notes, sizeof notes) > 0) noted = true;
  return noted;
}

InterruptActions IgnoreInterrupts() {
  InterruptActions saved{};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &saved.interrupt);
  ::sigaction(SIGQUIT, &ignore, &saved.quit);
  return saved;
}

void RestoreInterrupts(const InterruptActions& saved) {
  ::sigaction(SIGINT, &saved.interrupt, nullptr);
  ::sigaction(SIGQUIT, &saved.quit, nullptr);
}

// Exec resets caught signals by itself but keeps ignored ones ignored, so the child would
// otherwise inherit SIG_IGN.
void DefaultSignalsForChild() {
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE}) SetDisposition(signal, SIG_DFL);
}

}  // namespace platform
