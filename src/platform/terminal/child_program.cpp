// Running a child program: forked with the default signal actions, exec'd with its standard
// streams on the terminal, and waited for while our interrupts are ignored.
#include "platform/terminal/child_program.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/signals.h"

namespace platform {

bool RunChildProgram(int tty, const std::string& path, const std::string& commandLine) {
  int failure[2];
  if (::pipe2(failure, O_CLOEXEC) != 0) return false;
  InterruptActions interrupts = IgnoreInterrupts();
  pid_t child = ::fork();
  if (child == 0) {
    DefaultSignalsForChild();
    ::prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    // The program talks to the user's terminal even when our own streams are redirected.
    for (int fd = 0; fd <= 2; ++fd)
      if (!::isatty(fd)) ::dup2(tty, fd);
    std::string argument = commandLine;
    char* argv[] = {const_cast<char*>(path.c_str()),
                    commandLine.empty() ? nullptr : argument.data(), nullptr};
    ::execv(path.c_str(), argv);
    int error = errno;
    ssize_t ignored = ::write(failure[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  ::close(failure[1]);
  bool started = child > 0;
  if (started) {
    int error;
    ssize_t got;
    do got = ::read(failure[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got > 0) started = false;  // exec failed
    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(failure[0]);
  RestoreInterrupts(interrupts);
  return started;
}

}  // namespace platform
