// Signal handlers for the terminal backend. Everything a handler touches is set up beforehand;
// the handlers call only async-signal-safe functions.
#include "platform/posix/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/safe_save.h"

namespace platform {
namespace {

constexpr std::size_t SequenceCapacity = 256;

struct Sequence {
  char bytes[SequenceCapacity] = {};
  std::size_t length = 0;
};

struct Rescue {
  int fd = -1;
  termios saved{};
  Sequence reset, resume, mouseOn;
};
Rescue rescue;
volatile sig_atomic_t terminalTaken = 0;
volatile sig_atomic_t mouseReporting = 0;
volatile sig_atomic_t resumed = 0;
int resizePipe[2] = {-1, -1};

// Every signal whose default action ends the program.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGALRM,
                                 SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF,
                                 SIGPOLL, SIGPWR,  SIGSYS,  SIGTRAP,   SIGSTKFLT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Copies the bytes, so a handler never depends on the caller's string. Of 300 bytes the first 256
// are kept, with no terminator: Send goes by length.
void Store(Sequence& sequence, std::string_view bytes) {
  sequence.length = std::min(bytes.size(), SequenceCapacity);
  std::memcpy(sequence.bytes, bytes.data(), sequence.length);
}

void Send(const Sequence& sequence) {
  ssize_t ignored = ::write(rescue.fd, sequence.bytes, sequence.length);
  (void)ignored;
}

// The write end is non-blocking: when the pipe is full the note is dropped rather than hanging the
// handler, and the unread notes still wake the reader.
void Note(char note) {
  ssize_t ignored = ::write(resizePipe[1], &note, 1);
  (void)ignored;
}

void GiveTerminalBackAndReraise(int signal) {
  int savedErrno = errno;
  RemoveUnfinishedSave();
  if (terminalTaken) {
    // Cleared before the restore, so another ending signal that interrupts it does not send the
    // reset again.
    terminalTaken = 0;
    Send(rescue.reset);
    ::tcsetattr(rescue.fd, TCSANOW, &rescue.saved);
  }
  // SA_RESETHAND made the action the default again: it happens as soon as this returns.
  ::raise(signal);
  errno = savedErrno;
}

// The empty mask blocks only the signal being handled, so a handler can be interrupted by a
// different signal.
void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

// Stopped from outside: the terminal as it was found while stopped, our modes again after.
// The screen is repainted by the program itself, woken through the resize pipe.
void StopAndGoOn(int) {
  int savedErrno = errno;
  bool taken = terminalTaken != 0;
  termios programModes{};
  // The modes in force now are read, so that those, and not the ones stored in rescue, come back
  // after the stop.
  if (taken) {
    ::tcgetattr(rescue.fd, &programModes);
    Send(rescue.reset);
    ::tcsetattr(rescue.fd, TCSANOW, &rescue.saved);
  }
  // With this handler still in place the raised signal would only run it again. SIGTSTP is blocked
  // while its handler runs, so the raise stays pending until the unblocking below.
  Handle(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here, until SIGCONT
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  // Put back while SIGTSTP is blocked again, so a further stop request waits until this handler
  // has returned.
  Handle(SIGTSTP, StopAndGoOn, SA_RESTART);
  if (taken && terminalTaken) {
    ::tcsetattr(rescue.fd, TCSANOW, &programModes);
    Send(rescue.resume);
    if (mouseReporting) Send(rescue.mouseOn);
    // Set before the note is written, so whoever the pipe wakes finds the flag already up.
    resumed = 1;
    Note('c');
  }
  errno = savedErrno;
}

void NoteResize(int) {
  int savedErrno = errno;
  Note('w');
  errno = savedErrno;
}

void SetDisposition(int signal, void (*handler)(int)) {
  Handle(signal, handler, 0);
}

// The query passes no new action, so an ignored signal is left exactly as it was.
void CleanUpUnlessIgnored(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
}

}  // namespace

bool InstallTerminalSignals() {
  // A second call keeps the pipe it has, so a descriptor already handed out stays valid.
  if (resizePipe[0] < 0 && ::pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    resizePipe[0] = resizePipe[1] = -1;
    return false;
  }
  Handle(SIGWINCH, NoteResize, SA_RESTART);
  Handle(SIGTSTP, StopAndGoOn, SA_RESTART);
  for (int signal : EndingSignals) Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
  // The C library may settle SIGRTMIN and SIGRTMAX only at run time, so these signals are looped
  // over, not listed in the constant array.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
  for (int signal : CrashSignals) Handle(signal, GiveTerminalBackAndReraise, SA_RESETHAND);
  // A reader that went away makes a write fail (reported as a write error), not kill us; so
  // does a file-size limit reached.
  SetDisposition(SIGPIPE, SIG_IGN);
  SetDisposition(SIGXFSZ, SIG_IGN);
  return true;
}

void InstallSaveCleanupSignals() {
  for (int signal : EndingSignals) CleanUpUnlessIgnored(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CleanUpUnlessIgnored(signal);
  for (int signal : CrashSignals) CleanUpUnlessIgnored(signal);
}

// To be called before SetTerminalTaken(true): the handlers use rescue only while that flag is set,
// and a signal amid these copies would otherwise find it half filled.
void SetTerminalRescue(int ttyFd, const termios& saved, const TerminalSequences& sequences) {
  rescue.fd = ttyFd;
  rescue.saved = saved;
  Store(rescue.reset, sequences.reset);
  Store(rescue.resume, sequences.resume);
  Store(rescue.mouseOn, sequences.mouseOn);
}

void SetTerminalTaken(bool taken) {
  terminalTaken = taken ? 1 : 0;
}

void SetMouseReportingNoted(bool on) {
  mouseReporting = on ? 1 : 0;
}

bool TakeResumeNotice() {
  bool noted = resumed != 0;
  resumed = 0;
  return noted;
}

int ResizeNoticeDescriptor() {
  return resizePipe[0];
}

// Many notes give one true: 100 waiting bytes take reads of 64 and 36, then the empty non-blocking
// pipe ends the loop. The letters are not told apart, so going on after a stop counts as a resize
// too.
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

// An exec resets caught signals by itself but keeps ignored ones ignored, so just the four that
// this code sets to SIG_IGN need resetting.
void DefaultSignalsForChild() {
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) SetDisposition(signal, SIG_DFL);
}

}  // namespace platform
