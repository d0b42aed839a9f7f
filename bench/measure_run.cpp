// measure-run IN OUT COMMAND [ARG]...: one run of COMMAND without a shell, IN as its input, OUT
// as its output; prints "WALL_NS PEAK_KIB STATUS" (spawn to reap, the child's ru_maxrss, exit).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdint>
#include <cstdio>

extern char** environ;

namespace {

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: measure-run IN OUT COMMAND [ARG]...\n");
    return 2;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, argv[1], O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::int64_t start = NowNs();
  pid_t child = 0;
  int error = posix_spawnp(&child, argv[3], &files, nullptr, argv + 3, environ);
  if (error != 0) {
    std::fprintf(stderr, "measure-run: cannot start %s\n", argv[3]);
    return 2;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("measure-run");
    return 2;
  }
  std::int64_t wall = NowNs() - start;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %ld %d\n", static_cast<long long>(wall), usage.ru_maxrss, code);
  return 0;
}
