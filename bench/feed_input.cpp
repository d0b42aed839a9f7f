// feed-input FILE COMMAND [ARG]...: runs COMMAND with FILE as its standard input, without a
// shell, so that a benchmark can time every command the same way.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: feed-input FILE COMMAND [ARG]...\n");
    return 127;
  }
  int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) {
    std::perror(argv[1]);
    return 127;
  }
  ::execvp(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
