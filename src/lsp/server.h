// The language server's core: JSON-RPC messages in, messages out through a callback, with the
// session's state (initialisation, settings, the speller, the open documents). Reading and
// writing the process's streams is the caller's, so a whole session runs in memory.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "lsp/checked_document.h"
#include "lsp/framing.h"
#include "lsp/settings.h"
#include "lsp/spelling.h"

namespace lsp {

// JSON-RPC and LSP error codes.
enum class ErrorCode {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  RequestCancelled = -32800,
};

constexpr std::size_t SuggestionActionLimit = 5;
constexpr std::string_view AddWordCommand = "wordwarden.addWord";
constexpr std::string_view IgnoreWordCommand = "wordwarden.ignoreWord";

class Server {
 public:
  // Takes each message's JSON body, unframed.
  using Output = std::function<void(std::string_view body)>;
  explicit Server(Output output);

  // Framed bytes from the client, in any pieces. The messages complete in them are handled in
  // order once all are read, so a $/cancelRequest among them cancels a request before it.
  void Receive(std::string_view bytes);
  // One message body.
  void Handle(std::string_view body);

  bool Exited() const { return exited_; }
  // 0 after shutdown, else 1; for the end of input too.
  int ExitCode() const { return shutDown_ ? 0 : 1; }

 private:
  struct Incoming {
    nlohmann::json message;
    std::string fault;  // a framing or parse error: no message then
    bool parsed = false;
  };
  void Enqueue(std::string_view body, std::string fault);
  void Drain();
  void Dispatch(nlohmann::json& message);
  void Request(const nlohmann::json& id, const std::string& method, nlohmann::json& params);
  void Notification(const std::string& method, nlohmann::json& params);

  void Send(const nlohmann::json& message);
  void SendBody(std::string body);
  void Respond(const nlohmann::json& id, const nlohmann::json& result);
  void RespondError(const nlohmann::json& id, ErrorCode code, std::string_view message);
  void Notify(std::string_view method, nlohmann::json params);
  void ShowMessage(int type, const std::string& text);

  nlohmann::json Initialize(const nlohmann::json& params);
  nlohmann::json CodeActions(const nlohmann::json& params);
  nlohmann::json ExecuteCommand(const nlohmann::json& params);
  void PullDiagnostics(const nlohmann::json& id, const nlohmann::json& params);
  void DidOpen(nlohmann::json& params);
  void DidChange(nlohmann::json& params);
  void DidClose(const nlohmann::json& params);
  void DidSave(nlohmann::json& params);
  void DidChangeConfiguration(const nlohmann::json& params);

  bool ApplySettings(const Settings& settings);
  bool OpenSpeller(const Settings& settings);
  CheckedDocument* DocumentOf(const std::string& uri);
  void Publish(const std::string& uri, const CheckedDocument& document);
  // After results changed without an edit: published again, or the client asked to pull.
  void Republish(const std::string& uri, const CheckedDocument& document);
  void RepublishAll();
  std::string DiagnosticsArray(const CheckedDocument& document) const;
  nlohmann::json Diagnostic(std::size_t line, const Unknown& unknown, std::string_view word) const;

  Output output_;
  FrameReader reader_;
  std::deque<Incoming> queue_;
  std::set<std::string> cancelled_;  // ids (as JSON text) of queued requests
  bool initialized_ = false, shutDown_ = false, exited_ = false;
  Encoding encoding_ = Encoding::Utf16;
  bool pullDiagnostics_ = false, refreshSupport_ = false;
  Settings settings_;
  Speller speller_;
  bool spellerReady_ = false;
  std::map<std::string, CheckedDocument> documents_;
  int refreshes_ = 0;
};

}  // namespace lsp
