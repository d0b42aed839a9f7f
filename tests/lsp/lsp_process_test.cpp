// wordwarden-lsp as an editor runs it: a whole session over its pipes, from initialize to exit,
// with its exit codes, and its options.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lsp_fixture.h"

namespace {

using nlohmann::json;

constexpr int ResponseWaitMilliseconds = 20000;  // only a stalled server takes this long
// Wait sleeps this long between looks, so the limit above allows about 2000 of them.
constexpr int ExitPollMilliseconds = 10;

// Owns one child process and the test's ends of two pipes. A value of -1 marks a pid or descriptor
// that is not there or is already dealt with, and the destructor relies on it.
class ServerProcess {
 public:
  // The arguments are taken by value because execv wants writable char pointers, which arg.data()
  // gives.
  ServerProcess(const lsp_test::fs::path& dir, std::vector<std::string> args = {}) {
    int in[2], out[2];
    // Leaving here keeps pid_ and both descriptors at -1, so the destructor has nothing to wait
    // for or close.
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    // The child must not return into the test program: it either becomes the server or leaves
    // through _exit, which skips the exit handlers and buffered output copied from the parent.
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      // After dup2 the child needs only descriptors 0 and 1. If it kept in[1], its own copy of the
      // writing end would keep its input from ever ending.
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(WW_LSP_SERVER)};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(WW_LSP_SERVER, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends are closed in the parent first. With out[1] still open here, ReadMore would
    // not see the end of output when the server exits.
    toServer_ = in[1];
    fromServer_ = out[0];
  }
  ~ServerProcess() {
    // The input is closed before the wait, so that a server still reading meets the end of input
    // and can leave by itself.
    CloseInput();
    if (pid_ > 0) Wait();
    if (fromServer_ >= 0) ::close(fromServer_);
  }

  void SendBytes(const std::string& bytes) {
    // With SIGPIPE ignored by the fixture, writing to a server that has gone returns -1 and fails
    // this check instead of killing the test program.
    ASSERT_EQ(::write(toServer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Send(const json& message) {
    std::string body = message.dump();
    SendBytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  // The next message, or null when none comes.
  json Next() {
    std::size_t end;
    // Length needs a complete header, so the search for the blank line comes first and
    // short-circuits the size test.
    while ((end = output_.find("\r\n\r\n")) == std::string::npos ||
           output_.size() < end + 4 + Length(end))
      if (!ReadMore()) return nullptr;
    std::size_t length = Length(end);
    json message = json::parse(output_.substr(end + 4, length));
    // Only the message just parsed is removed; one read may also have brought the start of the
    // next.
    output_.erase(0, end + 4 + length);
    return message;
  }
  void CloseInput() {
    if (toServer_ >= 0) ::close(toServer_);
    toServer_ = -1;
  }
  // The exit code; a server that has not ended after the wait is killed (-1).
  int Wait() {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has been
    // reaped.
    for (int waited = 0; ::waitpid(pid_, &status, WNOHANG) == 0; waited += ExitPollMilliseconds) {
      if (waited >= ResponseWaitMilliseconds) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      ::usleep(ExitPollMilliseconds * 1000);
    }
    // A test may call Wait itself; this keeps the destructor from waiting a second time, when
    // waitpid(-1) would mean any child.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Reads until the output ends or stalls, and returns it unparsed, for runs that print text and
  // not framed messages.
  std::string Rest() {
    while (ReadMore()) {
    }
    return output_;
  }

 private:
  std::size_t Length(std::size_t headerEnd) const {
    // Takes the number after the first colon, so Content-Length has to be the first field. stoul
    // skips the space and stops at the line end.
    std::string header = output_.substr(0, headerEnd);
    return std::stoul(header.substr(header.find(':') + 1));
  }
  bool ReadMore() {
    pollfd ready{fromServer_, POLLIN, 0};
    // A timeout gives 0 here. A closed pipe wakes poll as well, and then read returns 0, so both
    // count as no more output.
    if (::poll(&ready, 1, ResponseWaitMilliseconds) <= 0) return false;
    char bytes[65536];
    ssize_t got = ::read(fromServer_, bytes, sizeof bytes);
    if (got <= 0) return false;
    output_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int toServer_ = -1, fromServer_ = -1;
  std::string output_;
};

json Request(int id, const std::string& method, json params) {
  // A braced list of pairs that each start with a string becomes a JSON object, so a null params
  // is still sent as a field.
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json Notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

class LspProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }

  // The master dictionary is DICT.DAT in the current folder; the personal list the default one.
  json Initialize(ServerProcess& server) {
    server.Send(
        Request(1, "initialize", {{"processId", nullptr}, {"capabilities", json::object()}}));
    json reply = server.Next();
    server.Send(Notification("initialized", json::object()));
    return reply;
  }

  lsp_test::ScratchFolder folder{"process"};
};

TEST_F(LspProcessTest, AWholeSession) {
  ServerProcess server(folder.path);
  // Change kind 2 is incremental sync, which the ranged edit further down depends on.
  EXPECT_EQ(Initialize(server)["result"]["capabilities"]["textDocumentSync"]["change"], 2);
  server.Send(Notification("textDocument/didOpen", {{"textDocument",
                                                     {{"uri", "file:///letter.txt"},
                                                      {"languageId", "plaintext"},
                                                      {"version", 1},
                                                      {"text", "The helo wrold\n"}}}}));
  json published = server.Next();
  EXPECT_EQ(published["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(published["params"]["diagnostics"].size(), 2u) << published.dump();

  // In "The helo wrold" the word helo covers characters 4 to 8, the end not included.
  json range = {{"start", {{"line", 0}, {"character", 4}}},
                {"end", {{"line", 0}, {"character", 8}}}};
  server.Send(Notification("textDocument/didChange",
                           {{"textDocument", {{"uri", "file:///letter.txt"}, {"version", 2}}},
                            {"contentChanges", {{{"range", range}, {"text", "hello"}}}}}));
  published = server.Next();
  EXPECT_EQ(published["params"]["version"], 2);
  // An ASSERT, since the lines after it index the first diagnostic.
  ASSERT_EQ(published["params"]["diagnostics"].size(), 1u) << published.dump();
  EXPECT_EQ(published["params"]["diagnostics"][0]["data"]["word"], "wrold");

  server.Send(Request(2, "textDocument/codeAction",
                      {{"textDocument", {{"uri", "file:///letter.txt"}}},
                       {"range", published["params"]["diagnostics"][0]["range"]},
                       {"context", {{"diagnostics", published["params"]["diagnostics"]}}}}));
  json actions = server.Next();
  ASSERT_GE(actions["result"].size(), 3u) << actions.dump();
  EXPECT_EQ(actions["result"][0]["title"], "Change to world");
  EXPECT_EQ(actions["result"][0]["isPreferred"], true);

  // Add and ignore close the list in that order, so the last but one is add, however many
  // suggestions come before it.
  json add = actions["result"][actions["result"].size() - 2]["command"];
  server.Send(Request(3, "workspace/executeCommand",
                      {{"command", add["command"]}, {"arguments", add["arguments"]}}));
  // The new diagnostics come before the command's own answer, and Next hands messages out in the
  // order sent.
  EXPECT_EQ(server.Next()["params"]["diagnostics"], json::array());
  EXPECT_EQ(server.Next()["id"], 3);
  EXPECT_EQ(lsp_test::ReadWhole(folder.path / "data/wordwarden/personal.txt"), "wrold\n");

  // The frame is whole, with five bytes as announced, and only its body is bad. The shutdown that
  // follows shows the server still answers.
  server.SendBytes("Content-Length: 5\r\n\r\n{oops");
  EXPECT_EQ(server.Next()["error"]["code"], -32700);
  server.Send(Request(4, "shutdown", nullptr));
  EXPECT_EQ(server.Next()["id"], 4);
  server.Send(Notification("exit", nullptr));
  EXPECT_EQ(server.Wait(), 0);
}

TEST_F(LspProcessTest, ExitCodes) {
  {
    ServerProcess server(folder.path);
    Initialize(server);
    server.Send(Notification("exit", nullptr));
    EXPECT_EQ(server.Wait(), 1) << "exit without shutdown";
  }
  {
    ServerProcess server(folder.path);
    Initialize(server);
    server.CloseInput();
    EXPECT_EQ(server.Wait(), 1) << "the end of input without exit";
  }
}

TEST_F(LspProcessTest, Options) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string output;
  };
  const Case cases[] = {
      {{"--version"}, 0, "wordwarden-lsp "},
      {{"--help"}, 0, "Usage: wordwarden-lsp"},
      {{"--bogus"}, 2, ""},
  };
  for (const Case& c : cases) {
    ServerProcess server(folder.path, c.args);
    // The output is read to its end before the wait, so the server cannot block on a full pipe.
    std::string output = server.Rest();
    EXPECT_EQ(server.Wait(), c.code) << c.args[0];
    // An empty expected text matches any output, so --bogus is checked by its exit code alone.
    EXPECT_EQ(output.rfind(c.output, 0), 0u) << c.args[0] << ": " << output;
  }
  ServerProcess server(folder.path, {"--stdio"});
  EXPECT_EQ(Initialize(server)["id"], 1) << "--stdio, as clients pass it";
}

}  // namespace
