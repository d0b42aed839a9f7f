// The server core as a client sees it: tables of JSON-RPC exchanges, messages in and the
// messages out, run in memory. An expected message matches when every field it names is there
// with that value (arrays element by element, of the same length).
#include "lsp/server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp_fixture.h"

namespace {

using nlohmann::json;

std::string Framed(const std::string& body) {
  // The header counts the bytes of the body, so a message has to be expanded before it is framed.
  return lsp::FrameHeader(body.size()) + body;
}

// Where expected is not within actual, as a path; empty when it is.
std::string Mismatch(const json& expected, const json& actual, const std::string& path = "") {
  // Objects are compared one way only: fields that actual has and expected does not name are
  // passed over at every depth. The path grows with the recursion, so expecting {"id":2} and
  // getting {"id":3} gives "/id is 3".
  if (expected.is_object()) {
    if (!actual.is_object()) return path + " is not an object";
    for (const auto& [key, value] : expected.items()) {
      // The check must come first, because operator[] on a const json has no defined result for a
      // missing key.
      if (!actual.contains(key)) return path + "/" + key + " is missing";
      std::string inner = Mismatch(value, actual[key], path + "/" + key);
      if (!inner.empty()) return inner;
    }
    return {};
  }
  if (expected.is_array()) {
    // The length is compared before the elements, which keeps actual[k] in range and makes an
    // expected [] match only an empty array.
    if (!actual.is_array() || actual.size() != expected.size())
      return path + " has not " + std::to_string(expected.size()) + " elements";
    for (std::size_t k = 0; k < expected.size(); ++k) {
      std::string inner = Mismatch(expected[k], actual[k], path + "/" + std::to_string(k));
      if (!inner.empty()) return inner;
    }
    return {};
  }
  return expected == actual ? std::string() : path + " is " + actual.dump();
}

// One step: messages sent (one by one, or all in one piece of framed bytes), the messages that
// come back.
struct Step {
  std::vector<std::string> send;
  std::vector<std::string> expect;
  // Set when the messages must reach the server in one Receive call, as when a cancel has to
  // arrive while its request still waits.
  bool together = false;
};

struct Exchange {
  const char* what;
  std::vector<Step> steps;
};

class ServerTest : public ::testing::Test {
 protected:
  // $DIR in a message is the scratch folder.
  std::string Expand(std::string text) const {
    // The 4 is the length of "$DIR". Both sent and expected messages pass through here, so either
    // may name files in the scratch folder.
    for (std::size_t at; (at = text.find("$DIR")) != std::string::npos;)
      text.replace(at, 4, folder.path.string());
    return text;
  }

  // Plays one exchange against a new server, so open documents and settings do not carry over from
  // one Run to the next. The scratch folder belongs to the fixture and does carry over within a
  // test, along with any personal list saved there.
  void Run(const Exchange& exchange) {
    std::vector<json> out;
    // The callback parses each body at once and keeps the result. The vector is declared before
    // the server, so it outlives the server that writes to it.
    lsp::Server server([&](std::string_view body) { out.push_back(json::parse(body)); });
    for (std::size_t s = 0; s < exchange.steps.size(); ++s) {
      const Step& step = exchange.steps[s];
      // Each step is checked only against what it caused itself, so a message that comes a step
      // too early or too late shows up as a wrong count.
      out.clear();
      std::string together;
      for (const std::string& message : step.send) {
        if (step.together)
          together += Framed(Expand(message));
        else
          server.Receive(Framed(Expand(message)));
      }
      if (step.together) server.Receive(together);
      std::string where = std::string(exchange.what) + ", step " + std::to_string(s + 1);
      // This also protects the indexing of step.expect below. On failure it leaves Run only: the
      // remaining steps are skipped, exitCode and exited keep their earlier values, and the
      // calling test goes on.
      ASSERT_EQ(out.size(), step.expect.size()) << where << ": " << json(out).dump();
      for (std::size_t k = 0; k < out.size(); ++k) {
        std::string mismatch = Mismatch(json::parse(Expand(step.expect[k])), out[k]);
        EXPECT_EQ(mismatch, "") << where << ", message " << k + 1 << ": " << out[k].dump();
      }
    }
    // Copied out because the server ends with this function; a test reads both members after Run
    // and sees the state of the latest exchange.
    exitCode = server.ExitCode();
    exited = server.Exited();
  }

  lsp_test::ScratchFolder folder{"server"};
  int exitCode = -1;
  bool exited = false;
};

// initialize with the scratch dictionary and personal list, the encodings offered, and more
// client capabilities.
std::string Initialize(const std::string& encodings = "", const std::string& more = "") {
  // The text in more follows the encodings with no comma between them, so a caller passes one or
  // the other, not both. The personal list lies in a folder words that the fixture does not
  // create, so saving it has to make the folder too.
  return R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{)" +
         (encodings.empty() ? std::string()
                            : R"("general":{"positionEncodings":[)" + encodings + "]}") +
         more +
         R"(},"initializationOptions":{"wordwarden":{"dictionaries":["$DIR/DICT.DAT"],)"
         R"("personal":"$DIR/words/personal.txt"}}}})";
}

const char* Initialized = R"({"jsonrpc":"2.0","method":"initialized","params":{}})";

// The opening step of nearly every exchange. Two messages go in and one comes back, since
// initialized is a notification and gets no answer.
Step Start(const std::string& encodings = "", const std::string& more = "") {
  // UTF-8 is expected wherever the client lists it, even after UTF-16. With any other list, or
  // none, UTF-16 is expected.
  std::string encoding = encodings.find("utf-8") != std::string::npos ? "utf-8" : "utf-16";
  return {
      {Initialize(encodings, more), Initialized},
      {R"({"id":1,"result":{"capabilities":{"positionEncoding":")" + encoding +
       R"(","textDocumentSync":{"openClose":true,"change":2},)"
       R"("codeActionProvider":{"codeActionKinds":["quickfix"]},)"
       R"("executeCommandProvider":{"commands":["wordwarden.addWord","wordwarden.ignoreWord"]},)"
       R"("diagnosticProvider":{}},"serverInfo":{"name":"wordwarden-lsp"}}})"}};
}

std::string Open(const std::string& text, const std::string& uri = "file:///a.txt",
                 const std::string& language = "plaintext") {
  // The text goes through json's dump, which adds the quotes and escapes line ends. The uri and
  // language are pasted in as they are and must need no escaping.
  return R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
         uri + R"(","languageId":")" + language + R"(","version":1,"text":)" + json(text).dump() +
         "}}}";
}

// The changes are content changes as JSON, joined by commas when there are several; each is either
// an Edit or a bare text that replaces the whole document.
std::string Change(int version, const std::string& changes,
                   const std::string& uri = "file:///a.txt") {
  return R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":")" +
         uri + R"(","version":)" + std::to_string(version) + R"(},"contentChanges":[)" + changes +
         "]}}";
}

// The end of the range is not included, so equal start and end insert text, and an empty text
// deletes. Columns are in the encoding agreed at initialize.
std::string Edit(int line, int from, int toLine, int to, const std::string& text) {
  return R"({"range":{"start":{"line":)" + std::to_string(line) + R"(,"character":)" +
         std::to_string(from) + R"(},"end":{"line":)" + std::to_string(toLine) +
         R"(,"character":)" + std::to_string(to) + R"(}},"text":)" + json(text).dump() + "}";
}

// A diagnostic as the server publishes it, for an unknown word on one line.
std::string Diagnostic(const std::string& word, int line, int first, int severity = 3) {
  // The end column is the start plus the word's size in bytes, which is right in both encodings as
  // long as the word is plain ASCII.
  return R"({"range":{"start":{"line":)" + std::to_string(line) + R"(,"character":)" +
         std::to_string(first) + R"(},"end":{"line":)" + std::to_string(line) + R"(,"character":)" +
         std::to_string(first + static_cast<int>(word.size())) + R"(}},"severity":)" +
         std::to_string(severity) + R"(,"source":"wordwarden","message":"Unknown word: )" + word +
         R"(","data":{"word":")" + word + R"("}})";
}

std::string Published(int version, const std::vector<std::string>& diagnostics,
                      const std::string& uri = "file:///a.txt") {
  std::string list;
  // With no diagnostics the list stays empty, and "diagnostics":[] then demands that the server
  // publish none.
  for (const std::string& d : diagnostics) list += (list.empty() ? "" : ",") + d;
  return R"({"method":"textDocument/publishDiagnostics","params":{"uri":")" + uri +
         R"(","version":)" + std::to_string(version) + R"(,"diagnostics":[)" + list + "]}}";
}

// The id is raw JSON text, so the same helper serves "5" and "null". The error's message is not
// named and so not compared.
std::string Error(const std::string& id, int code) {
  return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code) + "}}";
}

std::string Request(int id, const std::string& method, const std::string& params = "{}") {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method +
         R"(","params":)" + params + "}";
}

std::string CodeAction(int id, int line, int character, const std::string& uri = "file:///a.txt") {
  // One position serves as both start and end, like a cursor with nothing selected.
  std::string at =
      R"({"line":)" + std::to_string(line) + R"(,"character":)" + std::to_string(character) + "}";
  return Request(id, "textDocument/codeAction",
                 R"({"textDocument":{"uri":")" + uri + R"("},"range":{"start":)" + at +
                     R"(,"end":)" + at + R"(},"context":{"diagnostics":[]}})");
}

std::string Execute(int id, const std::string& command, const std::string& arguments) {
  return Request(id, "workspace/executeCommand",
                 R"({"command":")" + command + R"(","arguments":)" + arguments + "}");
}

const std::string Grin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

// The cases differ in who gets told: a bad request is answered with an error under its id, while a
// notification has no id to answer, so it is logged or passed over.
TEST_F(ServerTest, ProtocolErrors) {
  // Where no usable id can be read, as from {"a":1}, an array or a bare number, the error carries
  // a null id. Unknown notifications get nothing: three messages go in under "unknown methods" and
  // one error comes back. The pending cancel is sent together with its request; sent one by one,
  // the request would be answered first, which is the case after it. After shutdown a request
  // fails, and an opened document is ignored without a word.
  const Exchange exchanges[] = {
      {"a request before initialize",
       {{{Request(5, "textDocument/codeAction")}, {Error("5", -32002)}},
        {{R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})"}, {}}}},
      {"malformed JSON, then on",
       {{{"{\"jsonrpc\":\"2.0\",\"id\":1,"}, {Error("null", -32700)}}, Start()}},
      {"invalid requests",
       {Start(),
        {{R"({"jsonrpc":"1.0","id":2,"method":"shutdown"})",
          R"({"jsonrpc":"2.0","id":{"a":1},"method":"shutdown"})",
          R"({"jsonrpc":"2.0","id":3,"method":7})", R"({"jsonrpc":"2.0","id":4})",
          R"({"jsonrpc":"2.0","id":5,"method":"shutdown","params":"x"})", R"([1,2])", "17"},
         {Error("2", -32600), Error("null", -32600), Error("3", -32600), Error("4", -32600),
          Error("5", -32600), Error("null", -32600), Error("null", -32600)}}}},
      {"unknown methods",
       {Start(),
        {{Request(2, "textDocument/hover"), R"({"jsonrpc":"2.0","method":"no/such"})",
          R"({"jsonrpc":"2.0","method":"$/setTrace","params":{"value":"off"}})"},
         {Error("2", -32601)}}}},
      {"invalid params",
       {Start(),
        {{Request(2, "textDocument/codeAction", R"({"textDocument":{"uri":"file:///a.txt"}})"),
          Request(3, "textDocument/codeAction",
                  R"({"textDocument":{"uri":7},"range":{"start":{"line":-1,"character":0}}})"),
          Execute(4, "wordwarden.addWord", "[]"),
          Execute(5, "wordwarden.addWord", R"(["no word"])"),
          Execute(6, "wordwarden.frobnicate", "[]"),
          Request(7, "textDocument/diagnostic", R"({"textDocument":{}})")},
         {Error("2", -32602), Error("3", -32602), Error("4", -32602), Error("5", -32602),
          Error("6", -32602), Error("7", -32602)}},
        {{R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{}}})",
          Change(2, Edit(0, 0, 0, 0, "x"), "file:///not-open.txt")},
         {R"({"method":"window/logMessage","params":{"type":1}})",
          R"({"method":"window/logMessage","params":{"type":1}})"}}}},
      {"a second initialize", {Start(), {{Initialize()}, {Error("1", -32600)}}}},
      {"a cancelled request still pending",
       {Start(),
        {{CodeAction(7, 0, 0), R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":7}})",
          Request(8, "shutdown")},
         {Error("7", -32800), R"({"id":8,"result":null})"},
         true}}},
      {"a cancel for a request answered already",
       {Start(),
        {{Request(7, "shutdown")}, {R"({"id":7,"result":null})"}},
        {{R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":7}})"}, {}}}},
      {"after shutdown",
       {Start(),
        {{Request(2, "shutdown"), Request(3, "textDocument/codeAction"), Open("helo")},
         {R"({"id":2,"result":null})", Error("3", -32600)}}}},
  };
  for (const Exchange& exchange : exchanges) Run(exchange);
}

TEST_F(ServerTest, ExitCodeSaysWhetherShutdownCameFirst) {
  const char* exit = R"({"jsonrpc":"2.0","method":"exit"})";
  // Written out in full because Request has no form that leaves a null params to chance: both
  // messages must be accepted with "params":null.
  Run({"exit after shutdown, params null as some clients send them",
       {Start(),
        {{R"({"jsonrpc":"2.0","id":2,"method":"shutdown","params":null})",
          R"({"jsonrpc":"2.0","method":"exit","params":null})"},
         {R"({"id":2,"result":null})"}}}});
  // These members were set by the Run just above, so each pair of checks has to stay directly
  // behind its exchange.
  EXPECT_TRUE(exited);
  EXPECT_EQ(exitCode, 0);
  Run({"exit without shutdown", {Start(), {{exit}, {}}}});
  EXPECT_TRUE(exited);
  EXPECT_EQ(exitCode, 1);
  // No exit message is sent, so the server must report 1 for a session that simply stops, while
  // Exited stays false.
  Run({"input ends without exit", {Start()}});
  EXPECT_FALSE(exited);
  EXPECT_EQ(exitCode, 1);
}

TEST_F(ServerTest, FullAndIncrementalSync) {
  const Exchange exchanges[] = {
      {"open, then a full change",
       {Start(),
        {{Open("the helo\nwrold cat\n")},
         {Published(1, {Diagnostic("helo", 0, 4), Diagnostic("wrold", 1, 0)})}},
        {{Change(2, R"({"text":"cat teh"})")}, {Published(2, {Diagnostic("teh", 0, 4)})}}}},
      {"a character typed, lines split and joined, several changes in one",
       {Start(),
        {{Open("the helo\nwrold cat\nzzq")},
         {Published(
             1, {Diagnostic("helo", 0, 4), Diagnostic("wrold", 1, 0), Diagnostic("zzq", 2, 0)})}},
        {{Change(2, Edit(0, 6, 0, 6, "l"))},
         {Published(2, {Diagnostic("wrold", 1, 0), Diagnostic("zzq", 2, 0)})}},
        {{Change(3, Edit(1, 3, 1, 3, "\nteh "))},
         {Published(3, {Diagnostic("wro", 1, 0), Diagnostic("teh", 2, 0), Diagnostic("ld", 2, 4),
                        Diagnostic("zzq", 3, 0)})}},
        {{Change(4, Edit(1, 3, 2, 4, "") + "," + Edit(2, 0, 2, 3, "the"))},
         {Published(4, {Diagnostic("wrold", 1, 0)})}}}},
      {"a close clears the diagnostics",
       {Start(),
        {{Open("helo")}, {Published(1, {Diagnostic("helo", 0, 0)})}},
        {{R"({"jsonrpc":"2.0","method":"textDocument/didClose","params":{"textDocument":{"uri":"file:///a.txt"}}})"},
         {Published(1, {}).replace(Published(1, {}).find(R"("version":1,)"), 12, "")}}}},
  };
  for (const Exchange& exchange : exchanges) Run(exchange);
}

TEST_F(ServerTest, PositionsInUtf16AndUtf8AfterACharacterOutsideTheBmp) {
  // In UTF-16 helo starts at 4 + 2 + 1 = 7, in UTF-8 at 4 + 4 + 1 = 9. On the second line wrold
  // starts at 4 units or at 8 bytes.
  const std::string text = "the " + Grin + " helo\n" + Grin + Grin + "wrold";
  // The same edits are made in both encodings. The insertion at 9 or 11 lands on the "l" of helo
  // and makes hello. The deletion from 2 to 4, or from 4 to 8, removes exactly the second emoji,
  // so a server counting in the wrong unit would cut elsewhere and report wrold at another column.
  const Exchange exchanges[] = {
      {"UTF-16 when the client offers no UTF-8",
       {Start(R"("utf-16")"),
        {{Open(text)}, {Published(1, {Diagnostic("helo", 0, 7), Diagnostic("wrold", 1, 4)})}},
        {{Change(2, Edit(0, 9, 0, 9, "l"))}, {Published(2, {Diagnostic("wrold", 1, 4)})}},
        {{Change(3, Edit(1, 2, 1, 4, ""))}, {Published(3, {Diagnostic("wrold", 1, 2)})}}}},
      {"no encodings offered is UTF-16",
       {Start(),
        {{Open(text)}, {Published(1, {Diagnostic("helo", 0, 7), Diagnostic("wrold", 1, 4)})}}}},
      {"UTF-8 where the client offers it",
       {Start(R"("utf-16","utf-8")"),
        {{Open(text)}, {Published(1, {Diagnostic("helo", 0, 9), Diagnostic("wrold", 1, 8)})}},
        {{Change(2, Edit(0, 11, 0, 11, "l"))}, {Published(2, {Diagnostic("wrold", 1, 8)})}},
        {{Change(3, Edit(1, 4, 1, 8, ""))}, {Published(3, {Diagnostic("wrold", 1, 4)})}}}},
  };
  for (const Exchange& exchange : exchanges) Run(exchange);
}

TEST_F(ServerTest, CodeActionsReplaceAddAndIgnore) {
  // The part that both replacements of helo share, broken off right after "newText": so that each
  // case adds its own word and the closing brackets.
  const std::string change =
      R"("kind":"quickfix","diagnostics":[)" + Diagnostic("helo", 0, 4) +
      R"(],"edit":{"changes":{"file:///a.txt":[{"range":{"start":{"line":0,"character":4},"end":{"line":0,"character":8}},"newText":)";
  // The word helo covers 4 to 8 and xat 9 to 12, so the request at 12 shows that a cursor at a
  // word's very end still counts as on it. Column 2 lies in a known word and gives an empty list,
  // as does asking only for refactorings. For xat the suggestions stop at five, although MAT, PAT,
  // RAT and VAT are also one letter away. Ignoring HELO covers helo in any case, republishes only
  // its own document, and still holds for the second helo typed later.
  const Exchange exchanges[] = {
      {"the near misses best first, then add and ignore",
       {Start(),
        {{Open("the helo xat")},
         {Published(1, {Diagnostic("helo", 0, 4), Diagnostic("xat", 0, 9)})}},
        {{CodeAction(2, 0, 6)},
         {R"({"id":2,"result":[{"title":"Change to hello","isPreferred":true,)" + change +
          R"("hello"}]}}},{"title":"Change to help",)" + change +
          R"("help"}]}}},)"
          R"({"title":"Add helo to the personal dictionary","kind":"quickfix","command":{"command":"wordwarden.addWord","arguments":["helo"]}},)"
          R"({"title":"Ignore helo in this document","kind":"quickfix","command":{"command":"wordwarden.ignoreWord","arguments":["file:///a.txt","helo"]}}]})"}},
        {{CodeAction(3, 0, 12)},
         {R"({"id":3,"result":[{"title":"Change to cat","isPreferred":true},{"title":"Change to sat"},)"
          R"({"title":"Change to bat"},{"title":"Change to fat"},{"title":"Change to hat"},)"
          R"({"title":"Add xat to the personal dictionary"},{"title":"Ignore xat in this document"}]})"}},
        {{CodeAction(4, 0, 2)}, {R"({"id":4,"result":[]})"}},
        {{Request(
             5, "textDocument/codeAction",
             R"({"textDocument":{"uri":"file:///a.txt"},"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":12}},"context":{"diagnostics":[],"only":["refactor"]}})")},
         {R"({"id":5,"result":[]})"}}}},
      {"ignore in one document only",
       {Start(),
        {{Open("helo wrold"), Open("helo", "file:///b.txt")},
         {Published(1, {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 5)}),
          Published(1, {Diagnostic("helo", 0, 0)}, "file:///b.txt")}},
        {{Execute(2, "wordwarden.ignoreWord", R"(["file:///a.txt","HELO"])")},
         {Published(1, {Diagnostic("wrold", 0, 5)}), R"({"id":2,"result":null})"}},
        {{Change(2, Edit(0, 0, 0, 0, "helo "))}, {Published(2, {Diagnostic("wrold", 0, 10)})}}}},
  };
  for (const Exchange& exchange : exchanges) Run(exchange);
}

TEST_F(ServerTest, AddWordSavesThePersonalListAndRepublishesEveryDocument) {
  // Adding wrold also clears Wrold in the other open document, and both are published before the
  // command is answered. A document opened afterwards gets the word accepted from the start.
  Run({"add a word",
       {Start(),
        {{Open("helo wrold"), Open("Wrold", "file:///b.txt")},
         {Published(1, {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 5)}),
          Published(1, {Diagnostic("Wrold", 0, 0)}, "file:///b.txt")}},
        {{Execute(2, "wordwarden.addWord", R"(["wrold"])")},
         {Published(1, {Diagnostic("helo", 0, 0)}), Published(1, {}, "file:///b.txt"),
          R"({"id":2,"result":null})"}},
        {{Open("wrold", "file:///c.txt")}, {Published(1, {}, "file:///c.txt")}}}});
  EXPECT_EQ(lsp_test::ReadWhole(folder.path / "words/personal.txt"), "wrold\n");
  // A new server on the same scratch folder: wrold can only be known here from the file saved
  // above, so helo at 6 is all that remains.
  Run({"the list read by the next session",
       {Start(), {{Open("wrold helo")}, {Published(1, {Diagnostic("helo", 0, 6)})}}}});
}

TEST_F(ServerTest, AnUnsavablePersonalListWarnsAndAcceptsTheWordForTheSession) {
  // Nothing can be made in /proc/self, whoever runs the test.
  Step start = Start();
  // A reference into start, so the change must be made before start is copied into the exchange.
  std::string& initialize = start.send[0];
  // The 10 is the length of "$DIR/words". The replacement works on the unexpanded text, since Run
  // fills in $DIR only when it sends.
  initialize.replace(initialize.find("$DIR/words"), 10, "/proc/self");
  // The failed save gives a warning, yet the word still leaves the diagnostics and the command
  // still answers with a plain null result.
  Run({"add a word to a list that cannot be saved",
       {start,
        {{Open("helo")}, {Published(1, {Diagnostic("helo", 0, 0)})}},
        {{Execute(2, "wordwarden.addWord", R"(["helo"])")},
         {R"({"method":"window/showMessage","params":{"type":2}})", Published(1, {}),
          R"({"id":2,"result":null})"}}}});
}

TEST_F(ServerTest, Configuration) {
  // The text stops right after "settings":, so each case adds the value and then two more braces,
  // for params and for the message.
  const std::string settings =
      R"({"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":)";
  // The second change names only the severity, and wrold stays accepted: settings left out keep
  // their values. A value that is no severity brings one message and no new diagnostics. A failed
  // dictionary does the same, and later edits are still checked. In Markdown mode both the inline
  // code and the fenced block are left out, and swapping the two modes republishes both open
  // documents with the opposite results.
  const Exchange exchanges[] = {
      {"severity and words, at the top level or under wordwarden",
       {Start(),
        {{Open("helo wrold")},
         {Published(1, {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 5)})}},
        {{settings + R"({"severity":"error","words":["WROLD"]}}})"},
         {Published(1, {Diagnostic("helo", 0, 0, 1)})}},
        {{settings + R"({"wordwarden":{"severity":"hint"}}}})"},
         {Published(1, {Diagnostic("helo", 0, 0, 4)})}},
        {{settings + R"({"wordwarden":{"severity":"loud"}}}})"},
         {R"({"method":"window/showMessage","params":{"type":1}})"}}}},
      {"a dictionary that cannot be opened keeps the one before",
       {Start(),
        {{Open("helo")}, {Published(1, {Diagnostic("helo", 0, 0)})}},
        {{settings + R"({"dictionaries":["$DIR/none.dat"]}}})"},
         {R"({"method":"window/showMessage","params":{"type":1}})"}},
        {{Change(2, Edit(0, 0, 0, 0, "zzq "))},
         {Published(2, {Diagnostic("zzq", 0, 0), Diagnostic("helo", 0, 4)})}}}},
      {"modes by language: Markdown code left out",
       {Start(),
        {{Open("helo `wrold`\n```\nzzq\n```\n", "file:///a.md", "markdown"),
          Open("helo `wrold`", "file:///b.txt", "plaintext")},
         {Published(1, {Diagnostic("helo", 0, 0)}, "file:///a.md"),
          Published(1, {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 6)}, "file:///b.txt")}},
        {{settings + R"({"modes":{"markdown":"plain","plaintext":"markdown"}}}})"},
         {Published(1,
                    {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 6), Diagnostic("zzq", 2, 0)},
                    "file:///a.md"),
          Published(1, {Diagnostic("helo", 0, 0)}, "file:///b.txt")}}}},
  };
  for (const Exchange& exchange : exchanges) Run(exchange);
}

// A dictionary named by its language tag, as wordwarden-dict --language leaves it in the
// user's data folder.
TEST_F(ServerTest, ADictionaryByLanguageTagFromTheDataFolder) {
  std::filesystem::create_directories(folder.path / "data/wordwarden");
  // This dictionary holds a single word, so after the switch to fr it is helo that is known, and
  // wrold that is still reported.
  std::ofstream(folder.path / "data/wordwarden/fr.DAT", std::ios::binary) << "HELO\r\n";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied into a string at once, because the setenv below may change or free what getenv pointed
  // to.
  std::string before = xdg ? xdg : "";
  ::setenv("XDG_DATA_HOME", (folder.path / "data").c_str(), 1);
  const std::string settings =
      R"({"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":)";
  // The tag es has no file in the data folder, so an error message comes back and the diagnostics
  // are not published again.
  Run({"fr, then a tag no folder holds",
       {Start(),
        {{Open("helo wrold")},
         {Published(1, {Diagnostic("helo", 0, 0), Diagnostic("wrold", 0, 5)})}},
        {{settings + R"({"dictionaries":["fr"]}}})"}, {Published(1, {Diagnostic("wrold", 0, 5)})}},
        {{settings + R"({"dictionaries":["es"]}}})"},
         {R"({"method":"window/showMessage","params":{"type":1}})"}}}});
  // The environment belongs to the whole test program, so it is put back for later tests. This
  // runs even when Run fails, since its ASSERT leaves only Run.
  if (xdg)
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ServerTest, PullDiagnosticsWhereTheClientAsks) {
  // Goes in through the more argument of Start, directly inside the client's capabilities.
  const std::string pull =
      R"("textDocument":{"diagnostic":{}},"workspace":{"diagnostics":{"refreshSupport":true}})";
  // Opening a document must send nothing at all. After addWord the server asks the client to pull
  // again where it would otherwise publish, and that is a request with an id of its own. The
  // client's reply to it has an id but no method, and must be taken quietly, not answered as an
  // invalid request; so the last step expects only the answer to 4, now with no items.
  Run({"pulled, never pushed",
       {Start("", pull),
        {{Open("the helo")}, {}},
        {{Request(2, "textDocument/diagnostic", R"({"textDocument":{"uri":"file:///a.txt"}})")},
         {R"({"id":2,"result":{"kind":"full","items":[)" + Diagnostic("helo", 0, 4) + "]}}"}},
        {{Execute(3, "wordwarden.addWord", R"(["helo"])")},
         {R"({"method":"workspace/diagnostic/refresh"})", R"({"id":3,"result":null})"}},
        {{R"({"jsonrpc":"2.0","id":"wordwarden-refresh-1","result":null})",
          Request(4, "textDocument/diagnostic", R"({"textDocument":{"uri":"file:///a.txt"}})")},
         {R"({"id":4,"result":{"kind":"full","items":[]}})"}}}});
}

}  // namespace
