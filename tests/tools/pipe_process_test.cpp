// wordwarden-list -a as a client sees it on its pipes: the banner, start-up failures, a
// response to each line as soon as the line is sent, the flags editors pass, the end of input;
// and the lister's --suggest, which shares the suggestions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ResponseWaitMilliseconds = 20000;  // only a stalled pipe takes this long
constexpr const char* Banner = "@(#) International Ispell Version 3.1.20 (but really Wordwarden ";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program on two pipes, in a scratch folder.
class PipeProcess {
 public:
  // locale: the LC_ALL the program runs with, or empty for the tests' own; memoryLimit: its
  // address space in bytes, or 0 for no limit; program: another, such as a peer from PATH.
  PipeProcess(const fs::path& dir, std::vector<std::string> args, const char* locale = "",
              rlim_t memoryLimit = 0, const char* program = WW_LIST_TOOL) {
    int in[2], out[2], err[2];
    // Close-on-exec: another process started meanwhile must not hold this one's input open.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
      return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      if (*locale) ::setenv("LC_ALL", locale, 1);
      rlimit limit{memoryLimit, memoryLimit};
      if (memoryLimit != 0 && ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
      std::vector<char*> argv{const_cast<char*>(program)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execvp(program, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    errors_ = err[0];
  }
  ~PipeProcess() {
    CloseInput();
    if (pid_ > 0) Wait();
    for (int fd : {fromChild_, errors_})
      if (fd >= 0) ::close(fd);
  }

  void Send(const std::string& text) {
    ssize_t written = ::write(toChild_, text.data(), text.size());
    if (written < 0 && errno == EPIPE) return;  // it has ended already, as after a start-up fault
    ASSERT_EQ(written, static_cast<ssize_t>(text.size()));
  }
  // For a test that has failed already: it need not wait for the end.
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
  }
  void CloseInput() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
  }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) { ::kill(pid_, signal); }
  // Sends the signal and waits for the end: the signal that ended the program, or 0 when it
  // exited.
  int EndBySignal(int signal) {
    Signal(signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }

  // Output up to and including the first time it ends with ending, while the input stays open.
  std::string ReadUntil(const std::string& ending) {
    while (!(output_.size() >= ending.size() &&
             output_.compare(output_.size() - ending.size(), ending.size(), ending) == 0)) {
      pollfd ready{fromChild_, POLLIN, 0};
      if (::poll(&ready, 1, ResponseWaitMilliseconds) <= 0) break;
      char bytes[4096];
      ssize_t got = ::read(fromChild_, bytes, sizeof bytes);
      if (got <= 0) break;
      output_.append(bytes, static_cast<std::size_t>(got));
    }
    std::string taken = output_;
    output_.clear();
    return taken;
  }

  // Closes the input, reads the rest and returns the exit code.
  int Finish(std::string& out, std::string& err) {
    CloseInput();
    out = output_ + Drain(fromChild_);
    output_.clear();
    err = Drain(errors_);
    return Wait();
  }

 private:
  static std::string Drain(int fd) {
    std::string text;
    char bytes[4096];
    for (ssize_t got; (got = ::read(fd, bytes, sizeof bytes)) > 0;)
      text.append(bytes, static_cast<std::size_t>(got));
    return text;
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1, errors_ = -1;
  std::string output_;
};

class PipeProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int tests = 0;
    dir = fs::temp_directory_path() /
          ("ww-pipe-process-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "DICT.DAT", std::ios::binary) << "CAT\r\nHELLO\r\nHELP\r\nTHE\r\n";
    ::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Outcome {
    int code = -1;
    std::string out, err;
  };
  Outcome Run(const std::vector<std::string>& args, const std::string& input,
              const char* locale = "") {
    PipeProcess process(dir, args, locale);
    process.Send(input);
    Outcome outcome;
    outcome.code = process.Finish(outcome.out, outcome.err);
    return outcome;
  }

  fs::path dir;
};

TEST_F(PipeProcessTest, BannerThenAResponseToEachLineAsSoonAsItIsSent) {
  PipeProcess process(dir, {"-a"});
  std::string banner = process.ReadUntil("\n");
  EXPECT_EQ(banner.rfind(Banner, 0), 0u) << banner;
  process.Send("the helo\n");
  EXPECT_EQ(process.ReadUntil("\n\n"), "*\n& helo 2 4: hello, help\n\n");
  process.Send("*Wordwarden\n");  // a command has no response
  process.Send("wordwarden\n");
  EXPECT_EQ(process.ReadUntil("\n\n"), "*\n\n");
  std::string out, err;
  process.Send("cat");  // the last line without its line end
  EXPECT_EQ(process.Finish(out, err), 0) << err;
  EXPECT_EQ(out, "*\n\n");
}

// Where two long texts first differ, rather than both whole.
std::string FirstDifference(const std::string& got, const std::string& wanted) {
  auto [at, ignored] = std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end());
  std::size_t offset = static_cast<std::size_t>(at - got.begin());
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(wanted.size()) +
         ", first difference at byte " + std::to_string(offset) + ": \"" + got.substr(offset, 40) +
         "\" for \"" + wanted.substr(offset, 40) + "\"";
}

// One line of millions of words gets the answers its words get one by one, with their offsets
// in the line; each word's near misses are the same every time it comes.
TEST_F(PipeProcessTest, ALineOfAnyLengthIsAnsweredWordByWord) {
  constexpr std::size_t Repeats = 2'000'000;  // 18 MB of "the helo "
  std::string line, expected;
  for (std::size_t k = 0; k < Repeats; ++k) {
    line += "the helo ";
    expected += "*\n& helo 2 " + std::to_string(9 * k + 4) + ": hello, help\n";
  }
  expected += "\n";
  PipeProcess process(dir, {"-a"});
  process.ReadUntil("\n");
  process.Send(line + "\n");
  std::string out = process.ReadUntil("\n\n");
  if (out != expected) process.Kill();
  EXPECT_TRUE(out == expected) << FirstDifference(out, expected);
}

// The line is held once while it comes, its words are answered a batch at a time, and a long
// word goes out without a copy: a line of 64 MB is answered in an address space of twice that.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(PipeProcessTest, ALongLineIsHeldInLittleMoreThanItsOwnSize) {
  constexpr std::size_t LineBytes = 64 << 20;
  std::string words, word(LineBytes, 'q');
  words.reserve(LineBytes);
  while (words.size() < LineBytes) words += "the cat ";
  struct Case {
    const char* what;
    const char* mode;
    const std::string& line;
    std::string answer;  // to the line, then to "helo"
  };
  const Case cases[] = {
      {"words", "-a", words, "& helo 2 0: hello, help\n\n"},
      {"one word", "-a", word, "# " + word + " 0\n\n& helo 2 0: hello, help\n\n"},
      {"one word, list mode", "-l", word, word + "\nhelo\n"},
  };
  for (const Case& c : cases) {
    PipeProcess process(dir, {c.mode}, "", 2 * LineBytes);
    if (std::string_view(c.mode) == "-a") process.ReadUntil("\n");
    process.Send(c.line + "\nhelo\n");
    std::string out, err;
    EXPECT_EQ(process.Finish(out, err), 0) << c.what << ": " << err;
    if (&c.line == &words) {
      EXPECT_EQ(std::count(out.begin(), out.end(), '*'), static_cast<long>(LineBytes / 4));
      out.erase(0, std::min(out.size(), LineBytes / 2 + 1));  // "*\n" a word, and the empty line
    }
    EXPECT_TRUE(out == c.answer) << c.what << ": " << FirstDifference(out, c.answer);
  }
}
#endif

TEST_F(PipeProcessTest, TheFlagsEditorsPassAreTaken) {  // enchant PR #256: -B from Emacs
  Outcome run = Run({"-a", "-m", "-B", "-C", "-S", "-P", "-W", "3", "-T", "utf8", "-i", "utf-8",
                     "--encoding=utf-8", "-d", "DICT.DAT"},
                    "cat\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\n*\n\n"), std::string::npos) << run.out;
  for (const char* version : {"-v", "-vv"}) {
    Outcome shown = Run({version}, "");
    EXPECT_EQ(shown.code, 0) << version;
    EXPECT_EQ(shown.out.rfind(Banner, 0), 0u) << version;
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 1) << version;
  }
}

TEST_F(PipeProcessTest, OffsetsInCharactersInAUtf8Locale) {  // hunspell#19
  EXPECT_NE(Run({"-a"}, "caf\xC3\xA9 helo\n", "C.UTF-8").out.find("& helo 2 5: "),
            std::string::npos);
  EXPECT_NE(Run({"-a"}, "caf\xC3\xA9 helo\n", "C").out.find("& helo 2 6: "), std::string::npos);
  // A byte in no character is one, as on the screen; the lister's columns count alike.
  std::string stray = "\x80\x80\xE2\x82 helo\n";
  EXPECT_NE(Run({"-a"}, stray, "C.UTF-8").out.find("& helo 2 5: "), std::string::npos);
  std::ofstream(dir / "stray.txt", std::ios::binary) << stray;
  EXPECT_EQ(Run({"--format=gnu", "stray.txt"}, "", "C.UTF-8").out, "stray.txt:1:6: helo\n");
}

// Lines from a client that ends them with CR LF, and commands with a blank before their word:
// aspell -a takes both as the word alone (hunspell -a would keep the CR or the blank in it).
TEST_F(PipeProcessTest, ACrLfLineEndOrABlankAfterACommandIsNoPartOfTheWord) {
  const std::string input =
      "*zzxqa\r\nzzxqa\r\n@ zzxqb\nzzxqb\n* zzxqc\nzzxqc\n&\tZzxqd \nzzxqd\n@zzxqe\t\r\nzzxqe\n";
  Outcome ours = Run({"-a", "-p", "words.pws"}, input);
  EXPECT_EQ(ours.code, 0) << ours.err;
  EXPECT_EQ(ours.out.substr(ours.out.find('\n') + 1), "*\n\n*\n\n*\n\n*\n\n*\n\n");
  if (std::system("command -v aspell >/dev/null 2>&1") != 0) GTEST_SKIP() << "no aspell";
  std::ofstream(dir / "aspell.pws", std::ios::binary) << "";
  std::ofstream(dir / "input", std::ios::binary) << input;
  std::string command =
      "cd '" + dir.string() +
      "' && aspell -a --lang=en --personal=\"$PWD/aspell.pws\" <input >aspell.out";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string peer = ReadWhole(dir / "aspell.out");
  EXPECT_EQ(peer.substr(peer.find('\n') + 1), ours.out.substr(ours.out.find('\n') + 1));
}

TEST_F(PipeProcessTest, ListModeAsIspellsForLargeRegions) {
  Outcome run = Run({"-l", "-B", "-d", "DICT.DAT"}, "the helo\n^wrold *cat\n");
  EXPECT_EQ(run.code, 0) << "ispell's list mode ends with 0, whatever it found";
  EXPECT_EQ(run.out, "helo\nwrold\n");
}

TEST_F(PipeProcessTest, AStartUpFailureSaysWhyOnStandardErrorWithoutTheBanner) {  // hunspell#9
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"-a", "-d", "./missing.dat"},
       "wordwarden-list: ./missing.dat: No such file or directory\n"},
      // A bare name is looked for in several places, the message names them all; its start.
      {{"-a", "-d", "missing.dat"},
       "wordwarden-list: missing.dat: No such file or directory (looked for missing.dat, "
       "missing.dat.DAT, "},
      {{"-a", "-d", "."}, "wordwarden-list: .: Is a directory\n"},
      {{"-a", "-p", "."}, "wordwarden-list: .: Is a directory\n"},
      {{"-a", "-p", "/dev/zero"}, "wordwarden-list: /dev/zero: not a regular file\n"},
      {{"-a", "-x"}, "wordwarden-list: option -x: not an option of the pipe mode\n"},
      {{"-a", "--bogus"}, "wordwarden-list: option --bogus: not an option of the pipe mode\n"},
      {{"-a", "-d"}, "wordwarden-list: option -d needs a value\n"},
      {{"-a", "document.txt"},
       "wordwarden-list: document.txt: the pipe mode reads standard input only\n"},
  };
  for (const Case& c : cases) {
    Outcome run = Run(c.args, "cat\n");
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    bool whole = c.message.back() == '\n';
    EXPECT_EQ(whole ? run.err : run.err.substr(0, c.message.size()), c.message);
  }
}

// The editor's spelling process outlives its dictionary's trouble: a dictionary cut short while
// in use is said once a line on standard error, the line is answered from what can still be
// read, and the lines after it are answered too.
TEST_F(PipeProcessTest, ADictionaryCutShortMidSessionIsWarnedOfAndTheSessionGoesOn) {
  PipeProcess process(dir, {"-a"});
  process.ReadUntil("\n");
  process.Send("the cat\n");
  EXPECT_EQ(process.ReadUntil("\n\n"), "*\n*\n\n");
  fs::resize_file(dir / "DICT.DAT", 5);  // "CAT\r\n" is left
  process.Send("the cat\n");
  EXPECT_EQ(process.ReadUntil("\n\n"), "# the 0\n# cat 4\n\n");
  process.Send("*the\nthe\n");
  EXPECT_EQ(process.ReadUntil("\n\n"), "*\n\n");
  std::string out, err;
  EXPECT_EQ(process.Finish(out, err), 0) << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(err,
            "wordwarden-list: DICT.DAT: shorter than when it was opened\n"
            "wordwarden-list: DICT.DAT: shorter than when it was opened\n");
}

TEST_F(PipeProcessTest, DictionaryByNameBesideTheMasterDictionary) {
  std::ofstream(dir / "USER.DAT", std::ios::binary) << "ZEBRA\r\n";
  Outcome run = Run({"-a", "-d", "USER"}, "zebra cat\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\n*\n# cat 6\n\n"), std::string::npos) << run.out;
}

TEST_F(PipeProcessTest, HashWritesThePersonalListBackInItsOwnFormat) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"a new list", "", "Wordwarden\nvim\n"},
      {"a plain list", "emacs\n", "emacs\nWordwarden\nvim\n"},
      {"aspell's", "personal_ws-1.1 en 1\nemacs\n",
       "personal_ws-1.1 en 3\nemacs\nWordwarden\nvim\n"},
      {"with a byte-order mark", bom + "emacs\n", bom + "emacs\nWordwarden\nvim\n"},
      {"mostly LF lines", "emacs\r\nnano\nvi\n", "emacs\nnano\nvi\nWordwarden\nvim\n"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "words.pws");
    if (!c.before.empty()) std::ofstream(dir / "words.pws", std::ios::binary) << c.before;
    Outcome run = Run({"-a", "-p", "words.pws"}, "*Wordwarden\n&Vim\n#\nwordwarden vim\n");
    EXPECT_EQ(run.code, 0) << c.what << run.err;
    EXPECT_NE(run.out.find("\n*\n*\n\n"), std::string::npos) << c.what << run.out;
    EXPECT_EQ(ReadWhole(dir / "words.pws"), c.after) << c.what;
  }
  Outcome known = Run({"-a", "-p", "words.pws"}, "emacs vim\n");
  EXPECT_NE(known.out.find("\n*\n*\n\n"), std::string::npos) << known.out;
}

// Two clients on one list, one saving after the other: hunspell -a -p keeps the words of
// both, and so does the lister, which takes in the other's words as it saves.
TEST_F(PipeProcessTest, TwoPipesSavingOneListKeepEachOthersWords) {
  struct Program {
    const char* path;
    std::vector<std::string> dictionary;
  };
  std::vector<Program> programs = {{WW_LIST_TOOL, {}}};
  if (std::system("command -v hunspell >/dev/null 2>&1") == 0)
    programs.push_back({"hunspell", {"-d", "en_US"}});
  for (const Program& program : programs) {
    fs::path list = dir / (std::string(fs::path(program.path).filename()) + ".list");
    std::ofstream(list, std::ios::binary) << "";  // hunspell saves only to a list it found
    std::vector<std::string> args = program.dictionary;
    for (const char* arg : {"-a", "-p", list.c_str()}) args.emplace_back(arg);
    PipeProcess first(dir, args, "", 0, program.path), second(dir, args, "", 0, program.path);
    first.ReadUntil("\n");
    second.ReadUntil("\n");  // both have read the list
    first.Send("*alphaword\n#\nalphaword\n");
    EXPECT_EQ(first.ReadUntil("\n\n"), "*\n\n") << program.path;
    second.Send("*betaword\n#\nbetaword\n");
    EXPECT_EQ(second.ReadUntil("\n\n"), "*\n\n") << program.path;
    EXPECT_EQ(ReadWhole(list), "alphaword\nbetaword\n") << program.path;
  }
  // Many at once: each save waits for the one before and takes in its words.
  constexpr int Clients = 8;
  std::vector<std::unique_ptr<PipeProcess>> clients;
  for (int k = 0; k < Clients; ++k) {
    clients.push_back(
        std::make_unique<PipeProcess>(dir, std::vector<std::string>{"-a", "-p", "many.list"}));
    clients.back()->ReadUntil("\n");
  }
  for (int k = 0; k < Clients; ++k)
    clients[k]->Send("*word" + std::string(1, char('a' + k)) + "\n#\ncat\n");
  for (auto& client : clients) EXPECT_EQ(client->ReadUntil("\n\n"), "*\n\n");
  std::string saved = ReadWhole(dir / "many.list");
  for (int k = 0; k < Clients; ++k) {
    std::string word = "word" + std::string(1, char('a' + k)) + "\n";
    EXPECT_NE(saved.find(word), std::string::npos) << word << " missing from:\n" << saved;
  }
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), Clients) << saved;
}

// Whether the process waits for an flock: /proc/locks shows a waiter with "->".
bool WaitsForALock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);)
    if (line.find("-> FLOCK") != std::string::npos &&
        line.find(" " + std::to_string(pid) + " ") != std::string::npos)
      return true;
  return false;
}

// The save's temporary file beside the list, or an empty name when there is none.
std::string TemporaryBeside(const fs::path& list) {
  for (const auto& entry : fs::directory_iterator(list.parent_path()))
    if (entry.path().filename().string().rfind("." + list.filename().string() + ".save-", 0) == 0)
      return entry.path().string();
  return {};
}

// The save is held while its temporary file is there, by the lock on the list's folder that
// another program holds; then the signal comes. It removes the temporary file, and its default
// action happens as before; a signal ignored from the start (nohup) stays ignored.
TEST_F(PipeProcessTest, ASignalDuringASaveRemovesItsTemporaryFile) {
  struct Case {
    int signal;
    bool ignored;
  };
  const Case cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGHUP, true}};
  fs::path list = dir / "list.txt";
  for (const Case& c : cases) {
    std::string what = std::string(::strsignal(c.signal)) + (c.ignored ? ", ignored" : "");
    if (std::string left = TemporaryBeside(list); !left.empty()) fs::remove(left);  // a case before
    std::ofstream(list, std::ios::binary | std::ios::trunc) << "emacs\n";
    int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ::signal(c.signal, c.ignored ? SIG_IGN : SIG_DFL);  // as the program inherits it
    PipeProcess process(dir, {"-a", "-p", "list.txt"});
    ::signal(c.signal, SIG_DFL);
    process.ReadUntil("\n");
    process.Send("*vim\n#\nvim\n");
    for (int waited = 0; !WaitsForALock(process.Pid()) && waited < ResponseWaitMilliseconds;
         waited += 10)
      ::usleep(10000);
    ASSERT_TRUE(WaitsForALock(process.Pid())) << what << ": the save never came to the lock";
    ASSERT_NE(TemporaryBeside(list), "") << what << ": no temporary file";
    if (c.ignored) {
      process.Signal(c.signal);
      ::close(held);  // the save goes on
      EXPECT_EQ(process.ReadUntil("\n\n"), "*\n\n") << what;
      EXPECT_EQ(ReadWhole(list), "emacs\nvim\n") << what;
    } else {
      EXPECT_EQ(process.EndBySignal(c.signal), c.signal) << what;
      EXPECT_EQ(ReadWhole(list), "emacs\n") << what;
      ::close(held);
    }
    EXPECT_EQ(TemporaryBeside(list), "") << what;
  }
}

TEST_F(PipeProcessTest, TheListerAddsTheNearMissesToEachLine) {
  std::ofstream(dir / "doc.txt", std::ios::binary) << "The helo, zzxq.\n";
  Outcome words = Run({"--suggest", "doc.txt"}, "");
  EXPECT_EQ(words.code, 1) << words.err;
  EXPECT_EQ(words.out, "helo: hello, help\nzzxq\n");
  Outcome gnu = Run({"--suggest", "--format=gnu", "-d", "DICT.DAT", "doc.txt"}, "");
  EXPECT_EQ(gnu.out, "doc.txt:1:5: helo: hello, help\ndoc.txt:1:11: zzxq\n");
  Outcome screen = Run({"--suggest", "--like-screen", "doc.txt"}, "");
  EXPECT_EQ(screen.code, 2);
  EXPECT_EQ(screen.err, "wordwarden-list: --like-screen lists words without suggestions\n");
}

// ---- French through the pipe, hunspell -a -d fr the oracle ----

// The words a pipe reports on one answered line: character offset (from the line's start
// after the "^") to word.
using Reported = std::map<std::size_t, std::string>;

std::vector<Reported> ReportedWords(const std::string& out) {
  std::vector<Reported> lines(1);
  std::istringstream answers(out.substr(out.find('\n') + 1));
  for (std::string answer; std::getline(answers, answer);) {
    if (answer.empty()) {
      lines.emplace_back();
      continue;
    }
    if (answer[0] != '&' && answer[0] != '#') continue;
    std::istringstream fields(answer.substr(2));
    std::string word, count;
    std::size_t offset = 0;
    fields >> word;
    if (answer[0] == '&') fields >> count;
    fields >> offset;
    lines.back()[offset - 1] = word;
  }
  return lines;
}

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  std::mbstate_t state{};
  const char* from = text.data();
  std::size_t n = std::mbsrtowcs(wide.data(), &from, wide.size(), &state);
  wide.resize(n == static_cast<std::size_t>(-1) ? 0 : n);
  return wide;
}

std::string Lower(const std::string& word) {
  std::wstring wide = Wide(word);
  for (wchar_t& c : wide) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  std::string narrow(4 * wide.size() + 1, '\0');
  std::mbstate_t state{};
  const wchar_t* from = wide.c_str();
  narrow.resize(std::wcsrtombs(narrow.data(), &from, narrow.size(), &state));
  return narrow;
}

// Real French prose that Debian installs, and its French word list and hunspell dictionary.
TEST_F(PipeProcessTest, FrenchWordsAreWholeAndKnownAsTheWordListAndHunspellSay) {
  const fs::path list = "/usr/share/dict/french",
                 text = "/usr/share/vim/vim90/tutor/tutor.fr.utf-8";
  if (!fs::exists(list) || !fs::exists(text) || !fs::exists("/usr/share/hunspell/fr.dic") ||
      std::system("command -v hunspell >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "wfrench, hunspell-fr and vim's French tutor are needed";
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  std::string make = std::string("LC_ALL=C.UTF-8 '") + WW_DICT_TOOL + "' " + list.string() + " '" +
                     (dir / "FR.DAT").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::set<std::string> listed;  // the list's words, in lower case
  std::ifstream listFile(list);
  for (std::string word; std::getline(listFile, word);) listed.insert(Lower(word));
  std::vector<std::string> lines;
  std::ifstream textFile(text);
  for (std::string line; std::getline(textFile, line);)
    if (!line.empty()) lines.push_back(line);
  std::string input;
  for (const std::string& line : lines) input += "^" + line + "\n";

  PipeProcess ours(dir, {"-a", "-d", "FR.DAT"}, "C.UTF-8");
  PipeProcess peer(dir, {"-a", "-d", "fr"}, "C.UTF-8", 0, "hunspell");
  ours.Send(input);
  peer.Send(input);
  std::string oursOut, peerOut, err;
  ours.Finish(oursOut, err);
  peer.Finish(peerOut, err);
  std::vector<Reported> oursWords = ReportedWords(oursOut), peerWords = ReportedWords(peerOut);
  ASSERT_GE(oursWords.size(), lines.size());
  ASSERT_GE(peerWords.size(), lines.size());

  auto isLetter = [](wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; };
  std::size_t reported = 0, agreed = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::wstring line = Wide(lines[k]);
    for (const auto& [offset, word] : oursWords[k]) {
      ++reported;
      std::size_t end = offset + Wide(word).size();
      // Whole: no letter runs on before or after it.
      EXPECT_FALSE(offset > 0 && isLetter(line[offset - 1])) << word << " in " << lines[k];
      EXPECT_FALSE(end < line.size() && isLetter(line[end])) << word << " in " << lines[k];
      // Unknown: the list has it in no case, nor its elided parts.
      std::string lower = Lower(word);
      EXPECT_EQ(listed.count(lower), 0u) << word << " is in the list";
      std::size_t apostrophe = lower.find_first_of("'");
      if (apostrophe != std::string::npos && apostrophe > 0) {
        EXPECT_FALSE(listed.count(lower.substr(0, apostrophe + 1)) &&
                     listed.count(lower.substr(apostrophe + 1)))
            << word << " is known by its parts";
      }
      // Where hunspell finds a word at the same place it is the same word.
      auto peerWord = peerWords[k].find(offset);
      if (peerWord != peerWords[k].end()) {
        ++agreed;
        if (peerWord->second.find_first_of(".-'0123456789") == std::string::npos) {
          EXPECT_EQ(peerWord->second, word) << lines[k];
        }
      }
    }
    // A word hunspell knows that the list holds, Wordwarden knows too: every word it reports
    // that hunspell does not is one the list lacks (checked above).
  }
  std::printf("French tutor: Wordwarden reports %zu words, hunspell %zu of them too\n", reported,
              agreed);
}

}  // namespace

// The offsets of the responses for the word teh, line by line: every dictionary lacks it, so
// they say where each program's mode checked.
std::vector<std::vector<std::size_t>> TehOffsets(const std::string& out) {
  std::vector<std::vector<std::size_t>> lines(1);
  std::size_t start = out.find('\n') + 1;  // after the banner
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    if (line.empty()) {
      lines.emplace_back();
    } else if (line.rfind("& teh ", 0) == 0) {
      std::size_t colon = line.find(':');
      lines.back().push_back(std::stoul(line.substr(line.rfind(' ', colon) + 1)));
    } else if (line.rfind("# teh ", 0) == 0) {
      lines.back().push_back(std::stoul(line.substr(6)));
    }
  }
  lines.pop_back();
  return lines;
}

// ispell's manual: -t, -H and -n choose TeX, HTML and nroff; a line "+" is TeX mode, "+NAME"
// that formatter, "-" back again. ispell itself is the oracle, and aspell where its filters
// agree on the answer (it checks TeX's math, which ispell and this program leave out; ispell
// checks troff's comments, which this program leaves out).
TEST_F(PipeProcessTest, ModeFlagsAndCommandsAsIspellAndAspellTakeThem) {
  struct Case {
    const char* what;
    std::vector<std::string> ours, peer;
    const char* program;
    std::string input;
  };
  const std::string tex = "\\emph{teh} \\label{teh} $teh$\n";
  const Case cases[] = {
      {"-t", {"-a", "-t"}, {"-a", "-t"}, "ispell", tex},
      {"+ then -", {"-a"}, {"-a"}, "ispell", tex + "+\n" + tex + "-\n" + tex},
      {"+tex and +nroff", {"-a"}, {"-a"}, "ispell", "+tex\n$teh$ \\emph{teh}\n+nroff\n.B teh\n"},
      {"+ with a name it does not know is TeX", {"-a"}, {"-a"}, "ispell", "+foo\n" + tex},
      {"-H", {"-a", "-H"}, {"-a", "-H"}, "ispell", "<b class=\"teh\">teh</b> <!-- teh -->\n"},
      {"-n", {"-a", "-n"}, {"-a", "-n"}, "ispell", ".B teh\n\\fBteh\\fR and it\n"},
      {"math open from the line before",
       {"-a", "-t"},
       {"-a", "-t"},
       "ispell",
       "teh $x\nteh$ teh\n"},
      {"--mode=tex as aspell's",
       {"-a", "--mode=tex"},
       {"-a", "--mode=tex"},
       "aspell",
       "\\emph{teh} \\label{teh} \\ref{teh} \\cite{teh}\n"},
      {"--mode=html as aspell's",
       {"-a", "--mode=html"},
       {"-a", "--mode=html"},
       "aspell",
       "<p title=\"x\" class=\"teh\">teh</p><script>teh</script>\n"},
  };
  for (const Case& c : cases) {
    if (std::system(("command -v " + std::string(c.program) + " >/dev/null 2>&1").c_str()) != 0)
      continue;
    PipeProcess ours(dir, c.ours), peer(dir, c.peer, "C.UTF-8", 0, c.program);
    ours.Send(c.input);
    peer.Send(c.input);
    std::string oursOut, peerOut, err;
    EXPECT_EQ(ours.Finish(oursOut, err), 0) << err;
    peer.Finish(peerOut, err);
    EXPECT_EQ(TehOffsets(oursOut), TehOffsets(peerOut)) << c.what << "\n" << oursOut << peerOut;
  }
}
