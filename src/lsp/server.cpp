// Dispatching the protocol's messages and answering them.
#include "lsp/server.h"

#include <charconv>

#include "lsp/json_reading.h"
#include "version.h"

namespace lsp {
namespace {

using nlohmann::json;

// Runs the server's side of the protocol: bytes become queued messages, each is dispatched as a
// request or a notification, and replies leave as bare JSON bodies through output_. The handlers
// work on shared state: the open documents, the settings and one speller, which Initialize sets up
// before the others may run. A change to any of these ends in Publish or Republish, which either
// push the unknown words or ask the client to fetch them, depending on what it announced. Handlers
// report bad parameters by throwing, and Request and Notification turn that into an error reply or
// a log message.
constexpr std::string_view JsonRpcVersion = "2.0";
constexpr std::string_view Source = "wordwarden";
constexpr std::string_view QuickFix = "quickfix";
constexpr std::string_view RefreshPrefix = "wordwarden-refresh-";
// Numbers fixed by the protocol, as is SyncIncremental below; they go out as they are.
constexpr int MessageTypeError = 1, MessageTypeWarning = 2;
constexpr int SyncIncremental = 2;

// What a handler throws for a request it cannot answer.
struct ProtocolError {
  ErrorCode code;
  std::string message;
};

// Invalid UTF-8 is replaced instead of throwing, so a reply that quotes broken client text can
// still be sent. The text also serves as the key for cancelled ids.
std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Never returns, so callers use a pointer or value right after the check without a branch of their
// own.
[[noreturn]] void Invalid(std::string message) {
  throw ProtocolError{ErrorCode::InvalidParams, std::move(message)};
}

// The value at the path of keys, or nullptr when any is missing.
const json* Find(const json& value, std::initializer_list<const char*> path) {
  const json* at = &value;
  for (const char* key : path) {
    // A scalar or an array on the way counts as missing; a null at the end of the path is found
    // and returned as a value.
    if (!at->is_object()) return nullptr;
    auto found = at->find(key);
    if (found == at->end()) return nullptr;
    at = &*found;
  }
  return at;
}

const json& Need(const json& value, const char* key) {
  const json* found = Find(value, {key});
  if (!found) Invalid(std::string("missing ") + key);
  return *found;
}

// Gives a reference into the message itself, so that DidOpen, DidChange and DidSave can move a
// long text out of it. The cast is valid because value is not const here.
std::string& NeedString(json& value, const char* key) {
  json* found = const_cast<json*>(Find(value, {key}));
  if (!found || !found->is_string()) Invalid(std::string(key) + " must be a string");
  return found->get_ref<std::string&>();
}

// Chosen for const values; it copies, which suits short fields such as a uri.
std::string NeedString(const json& value, const char* key) {
  const json& found = Need(value, key);
  if (!found.is_string()) Invalid(std::string(key) + " must be a string");
  return found.get<std::string>();
}

std::size_t NeedCount(const json& value, const char* key) {
  const json& found = Need(value, key);
  // Negative numbers and fractions are refused: the parser stores 3 as unsigned, but -1 as signed
  // and 3.0 as a float.
  if (!found.is_number_unsigned()) Invalid(std::string(key) + " must be a number from 0");
  return found.get<std::size_t>();
}

Position PositionOf(const json& value) {
  return {NeedCount(value, "line"), NeedCount(value, "character")};
}

void AppendNumber(std::string& out, std::size_t number) {
  // A 64-bit number has at most 20 digits, so the conversion cannot run out of room and its error
  // code needs no check.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// A JSON string; a word of plain letters needs no escapes.
void AppendString(std::string& out, std::string_view text) {
  bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    // The cast matters where char is signed: the byte 0xC3 would be -61, below 0x20, and send each
    // accented word through the slow path.
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  });
  if (!plain) {
    // Dump adds the quotes itself, hence the return before the ones below.
    out += Dump(json(std::string(text)));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

std::string UnknownWordMessage(std::string_view word) {
  return "Unknown word: " + std::string(word);
}

// Both ends lie on one line because an unknown word is kept within its line; its columns are
// already in the document's encoding.
json RangeJson(std::size_t line, const Unknown& unknown) {
  return {{"start", {{"line", line}, {"character", unknown.first}}},
          {"end", {{"line", line}, {"character", unknown.last}}}};
}

bool WantsQuickFixes(const json& params) {
  const json* only = Find(params, {"context", "only"});
  // No filter means the client takes every kind. An empty list, in contrast, matches nothing and
  // gives false below.
  if (!only || !only->is_array()) return true;
  for (const json& kind : *only)
    if (kind.is_string() && (kind == QuickFix || kind == "")) return true;
  return false;
}

json Command(std::string title, std::string_view command, json arguments) {
  return {{"title", std::move(title)}, {"command", command}, {"arguments", std::move(arguments)}};
}

}  // namespace

Server::Server(Output output) : output_(std::move(output)) {}

// Queues all complete messages before answering the first, so a cancellation that came in the same
// bytes is known when its request is reached. Each body is parsed at once, since the next call of
// Next ends the view.
void Server::Receive(std::string_view bytes) {
  reader_.Feed(bytes);
  FrameReader::Frame frame;
  while (reader_.Next(frame)) Enqueue(frame.body, std::move(frame.fault));
  Drain();
}

// For a body that comes without a header; it takes the same path through the queue as framed
// input.
void Server::Handle(std::string_view body) {
  Enqueue(body, {});
  Drain();
}

void Server::Enqueue(std::string_view body, std::string fault) {
  Incoming incoming;
  if (fault.empty()) {
    if (!ParseJson(body, incoming.message)) fault = "the message is not JSON";
  }
  if (!fault.empty()) {
    // A fault takes its place in the queue too, so its error reply comes in the order of arrival.
    queue_.push_back({json(), std::move(fault), false});
    return;
  }
  const json* method = Find(incoming.message, {"method"});
  const json* id = Find(incoming.message, {"params", "id"});
  // Noted ahead of the queue's order. Dumping the id keeps the number 7 and the string "7" apart,
  // and Request looks it up in the same form.
  if (method && *method == "$/cancelRequest" && id) cancelled_.insert(Dump(*id));
  incoming.parsed = true;
  queue_.push_back(std::move(incoming));
}

void Server::Drain() {
  while (!queue_.empty()) {
    Incoming incoming = std::move(queue_.front());
    queue_.pop_front();
    // After exit the remaining messages are taken off the queue but neither run nor answered.
    if (exited_) continue;
    if (!incoming.parsed)
      RespondError(nullptr, ErrorCode::ParseError, incoming.fault);
    else
      Dispatch(incoming.message);
  }
  cancelled_.clear();  // any request they named was answered before them
}

void Server::Dispatch(json& message) {
  if (!message.is_object()) {
    RespondError(nullptr, ErrorCode::InvalidRequest, "a message is a JSON object");
    return;
  }
  const json* id = Find(message, {"id"});
  // Null, 1.5 or an object as the id is refused; the error then carries a null id, as there is
  // none to repeat.
  if (id && !id->is_string() && !id->is_number_integer()) {
    RespondError(nullptr, ErrorCode::InvalidRequest, "an id is a number or a string");
    return;
  }
  json replyId = id ? *id : json(nullptr);
  const json* method = Find(message, {"method"});
  if (!method) {
    // Republish sends requests of its own, and the client's replies come back here without a
    // method; an error in return would answer an answer.
    if (id && (message.contains("result") || message.contains("error"))) return;  // ours
    RespondError(replyId, ErrorCode::InvalidRequest, "a message without a method");
    return;
  }
  const json* version = Find(message, {"jsonrpc"});
  json* params = const_cast<json*>(Find(message, {"params"}));
  if (params && params->is_null()) params = nullptr;  // as some clients send exit and shutdown
  if (!version || *version != JsonRpcVersion || !method->is_string() ||
      (params && !params->is_object() && !params->is_array())) {
    RespondError(replyId, ErrorCode::InvalidRequest, "not a JSON-RPC 2.0 request");
    return;
  }
  // Stands in for absent params, so handlers always get a value to search and report a missing
  // field by name. It has to live as long as given, which may refer to it.
  json none = json::object();
  json& given = params ? *params : none;
  if (id)
    Request(*id, method->get<std::string>(), given);
  else
    Notification(method->get<std::string>(), given);
}

// Answers one request. The handler finishes before its reply is built, so when it throws, the
// error is the only answer. The state checks come first: cancelled, then shut down, then not yet
// initialized.
void Server::Request(const json& id, const std::string& method, json& params) {
  // Erased as well as tested, so a later request with the same id is not cancelled by the old
  // notice.
  if (cancelled_.erase(Dump(id))) {
    RespondError(id, ErrorCode::RequestCancelled, "the request was cancelled");
    return;
  }
  if (shutDown_) {
    RespondError(id, ErrorCode::InvalidRequest, "the server has been shut down");
    return;
  }
  if (!initialized_ && method != "initialize") {
    RespondError(id, ErrorCode::ServerNotInitialized, "the server is not initialized");
    return;
  }
  try {
    if (method == "initialize") {
      if (initialized_) throw ProtocolError{ErrorCode::InvalidRequest, "already initialized"};
      Respond(id, Initialize(params));
    } else if (method == "shutdown") {
      shutDown_ = true;
      Respond(id, nullptr);
    } else if (method == "textDocument/codeAction") {
      Respond(id, CodeActions(params));
    } else if (method == "workspace/executeCommand") {
      Respond(id, ExecuteCommand(params));
    } else if (method == "textDocument/diagnostic") {
      PullDiagnostics(id, params);
    } else {
      RespondError(id, ErrorCode::MethodNotFound, "no method " + method);
    }
  } catch (const ProtocolError& error) {
    RespondError(id, error.code, error.message);
  } catch (const json::exception& error) {
    // Thrown by the JSON library when a value has another type than the code asks for, so it
    // counts as bad parameters.
    RespondError(id, ErrorCode::InvalidParams, error.what());
  }
}

// A notification gets no reply, so failures go to the client's log instead. Methods without a
// branch here are passed over in silence, among them $/cancelRequest, whose work Enqueue has done.
void Server::Notification(const std::string& method, json& params) {
  // Tested before the state check, so exit works before initialize and after shutdown.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  try {
    if (method == "textDocument/didOpen")
      DidOpen(params);
    else if (method == "textDocument/didChange")
      DidChange(params);
    else if (method == "textDocument/didClose")
      DidClose(params);
    else if (method == "textDocument/didSave")
      DidSave(params);
    else if (method == "workspace/didChangeConfiguration")
      DidChangeConfiguration(params);
  } catch (const ProtocolError& error) {
    Notify("window/logMessage",
           {{"type", MessageTypeError}, {"message", method + ": " + error.message}});
  } catch (const json::exception& error) {
    Notify("window/logMessage",
           {{"type", MessageTypeError}, {"message", method + ": " + error.what()}});
  }
}

// The one place where output leaves. The body goes out without a frame header, so adding one is up
// to whoever supplied output_.
void Server::SendBody(std::string body) {
  output_(body);
}

void Server::Send(const json& message) {
  SendBody(Dump(message));
}

void Server::Respond(const json& id, const json& result) {
  Send({{"jsonrpc", JsonRpcVersion}, {"id", id}, {"result", result}});
}

void Server::RespondError(const json& id, ErrorCode code, std::string_view message) {
  Send({{"jsonrpc", JsonRpcVersion},
        {"id", id},
        {"error", {{"code", static_cast<int>(code)}, {"message", message}}}});
}

void Server::Notify(std::string_view method, json params) {
  Send({{"jsonrpc", JsonRpcVersion}, {"method", method}, {"params", std::move(params)}});
}

void Server::ShowMessage(int type, const std::string& text) {
  Notify("window/showMessage", {{"type", type}, {"message", "wordwarden: " + text}});
}

json Server::Initialize(const json& params) {
  // UTF-16 is the protocol's default. UTF-8 is taken wherever it stands in the client's list:
  // ["utf-16", "utf-8"] also gives UTF-8. Documents get the encoding when they are opened, so it
  // has to be settled here.
  encoding_ = Encoding::Utf16;
  if (const json* offered = Find(params, {"capabilities", "general", "positionEncodings"});
      offered && offered->is_array())
    for (const json& name : *offered)
      if (name == "utf-8") encoding_ = Encoding::Utf8;
  // The mere presence of the capability switches to pulling: from then on Publish sends nothing
  // and the client asks through PullDiagnostics.
  pullDiagnostics_ = Find(params, {"capabilities", "textDocument", "diagnostic"}) != nullptr;
  const json* refresh =
      Find(params, {"capabilities", "workspace", "diagnostics", "refreshSupport"});
  // Comparing with true also covers a value of another type, which is simply unequal and counts as
  // no support.
  refreshSupport_ = refresh && *refresh == true;

  Settings settings;
  settings.personal = DefaultPersonalPath();
  std::string failure;
  if (const json* options = Find(params, {"initializationOptions"});
      options && !ReadSettings(*options, settings, failure))
    ShowMessage(MessageTypeError, failure);
  settings_ = settings;
  // A failure does not stop initialization: the user sees the message, spellerReady_ stays false
  // and diagnostics stay empty until a later change of settings opens a speller.
  OpenSpeller(settings_);
  initialized_ = true;

  json capabilities = {
      {"positionEncoding", encoding_ == Encoding::Utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync",
       {{"openClose", true}, {"change", SyncIncremental}, {"save", {{"includeText", false}}}}},
      {"codeActionProvider", {{"codeActionKinds", {QuickFix}}}},
      {"executeCommandProvider", {{"commands", {AddWordCommand, IgnoreWordCommand}}}},
      {"diagnosticProvider", {{"interFileDependencies", false}, {"workspaceDiagnostics", false}}},
  };
  return {{"capabilities", capabilities},
          {"serverInfo", {{"name", "wordwarden-lsp"}, {"version", wordwarden::Version}}}};
}

// Builds the new speller aside and moves it in when it is complete, so after a failure the one in
// use keeps working. The documents are not checked again here; that is the caller's part.
bool Server::OpenSpeller(const Settings& settings) {
  Speller speller;
  std::string failure;
  if (!speller.Open(settings.dictionaries, settings.personal, failure)) {
    ShowMessage(MessageTypeError, failure);
    return false;
  }
  // Added before the swap, so no document is checked by a speller that lacks the words from the
  // settings.
  for (const std::string& word : settings.words) speller.Accept(word);
  speller_ = std::move(speller);
  spellerReady_ = true;
  return true;
}

// Returns nullptr when the uri is not open, and callers differ in what that means: DidChange and
// the ignore command refuse, DidSave does nothing, and the queries answer with an empty list.
CheckedDocument* Server::DocumentOf(const std::string& uri) {
  auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

void Server::DidOpen(json& params) {
  json& item = const_cast<json&>(Need(params, "textDocument"));
  std::string uri = NeedString(item, "uri"), languageId = NeedString(item, "languageId");
  const json& version = Need(item, "version");
  if (!version.is_number_integer()) Invalid("version must be a number");
  // Moves the text out of the message, which is why the other fields are read and checked first.
  CheckedDocument document(std::move(NeedString(item, "text")), encoding_,
                           ModeOf(settings_, languageId));
  document.version = version.get<int>();
  document.languageId = languageId;
  document.CheckAll(speller_);
  // Opening a uri that is already open replaces its document, and the words ignored in the old one
  // go with it.
  auto [at, added] = documents_.insert_or_assign(uri, std::move(document));
  Publish(uri, at->second);
}

void Server::DidChange(json& params) {
  json& item = const_cast<json&>(Need(params, "textDocument"));
  std::string uri = NeedString(item, "uri");
  CheckedDocument* document = DocumentOf(uri);
  if (!document) Invalid(uri + " is not open");
  json& changes = const_cast<json&>(Need(params, "contentChanges"));
  if (!changes.is_array()) Invalid("contentChanges must be an array");
  // Changes apply in the order of the list: each range refers to the text as the changes before it
  // left it, so they cannot be sorted or merged without shifting positions.
  for (json& change : changes) {
    std::string& text = NeedString(change, "text");
    if (const json* range = Find(change, {"range"}))
      document->Edit(speller_, PositionOf(Need(*range, "start")), PositionOf(Need(*range, "end")),
                     text);
    else
      document->SetText(speller_, std::move(text));
  }
  // Set before Publish, which sends the version along so the client can match the list to its
  // text.
  if (const json* version = Find(item, {"version"}); version && version->is_number_integer())
    document->version = version->get<int>();
  Publish(uri, *document);
}

void Server::DidClose(const json& params) {
  std::string uri = NeedString(Need(params, "textDocument"), "uri");
  // An unknown uri has nothing to clear, and a pulling client holds its own list. Otherwise the
  // empty list below removes what the client still shows.
  if (documents_.erase(uri) == 0 || pullDiagnostics_) return;
  Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
}

void Server::DidSave(json& params) {
  std::string uri = NeedString(Need(params, "textDocument"), "uri");
  CheckedDocument* document = DocumentOf(uri);
  // Initialize asks for saves without text, so normally there is nothing to do; a client that
  // sends it anyway has it taken as the full content.
  if (!document || !Find(params, {"text"})) return;
  document->SetText(speller_, std::move(NeedString(params, "text")));
  Publish(uri, *document);
}

void Server::DidChangeConfiguration(const json& params) {
  // Reads into a copy of the current settings, so a failure halfway leaves settings_ as it was.
  Settings settings = settings_;
  std::string failure;
  if (!ReadSettings(Need(params, "settings"), settings, failure)) {
    ShowMessage(MessageTypeError, failure);
    return;
  }
  ApplySettings(settings);
}

bool Server::ApplySettings(const Settings& settings) {
  // The speller is reopened just when one of its own inputs differs; a new severity alone does not
  // load the dictionaries again.
  bool respell = settings.dictionaries != settings_.dictionaries ||
                 settings.personal != settings_.personal || settings.words != settings_.words;
  // Returning before settings_ is assigned keeps the old settings together with the old speller.
  if (respell && !OpenSpeller(settings)) return false;
  // Has to come before the loop, as ModeOf reads settings_, and before RepublishAll, whose lists
  // carry the severity.
  settings_ = settings;
  for (auto& [uri, document] : documents_) {
    std::string mode = ModeOf(settings_, document.languageId);
    // With a new speller the kept unknown words are out of date even where the mode is unchanged,
    // so such a document is checked in full.
    if (respell && mode == document.Mode())
      document.CheckAll(speller_);
    else
      document.SetMode(speller_, mode);
  }
  RepublishAll();
  return true;
}

// Used for code actions; DiagnosticsArray writes the same fields as text. A field changed in one
// has to change in the other, or the actions would carry diagnostics that differ from the ones
// sent.
json Server::Diagnostic(std::size_t line, const Unknown& unknown, std::string_view word) const {
  return {{"range", RangeJson(line, unknown)},
          {"severity", static_cast<int>(settings_.severity)},
          {"source", Source},
          {"message", UnknownWordMessage(word)},
          {"data", {{"word", word}}}};
}

// Written by hand: a large document's list is sent after every edit.
std::string Server::DiagnosticsArray(const CheckedDocument& document) const {
  std::string out = "[";
  // Without an open dictionary nothing is reported, whatever the documents hold.
  if (!spellerReady_) return out + "]";
  const auto& lines = document.Lines();
  const std::size_t severity = static_cast<std::size_t>(settings_.severity);
  for (std::size_t line = 0; line < lines.size(); ++line)
    for (const Unknown& unknown : lines[line].unknown) {
      std::string_view word = document.Word(line, unknown);
      // Anything beyond the opening bracket means an entry came before: the size is 1 for the
      // first word, so it gets no comma.
      if (out.size() > 1) out += ',';
      out += R"({"range":{"start":{"line":)";
      AppendNumber(out, line);
      out += R"(,"character":)";
      AppendNumber(out, unknown.first);
      out += R"(},"end":{"line":)";
      AppendNumber(out, line);
      out += R"(,"character":)";
      AppendNumber(out, unknown.last);
      out += R"(}},"severity":)";
      AppendNumber(out, severity);
      // Spells out the value of Source, so the two have to change together.
      out += R"(,"source":"wordwarden","message":)";
      // Client text goes through AppendString for its escapes; the numbers need none.
      AppendString(out, UnknownWordMessage(word));
      out += R"(,"data":{"word":)";
      AppendString(out, word);
      out += "}}";
    }
  return out + "]";
}

void Server::Publish(const std::string& uri, const CheckedDocument& document) {
  if (pullDiagnostics_) return;
  std::string body = R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{)";
  // The uri is the client's string, so it is dumped to get its quotes and escapes.
  body += R"("uri":)" + Dump(uri) + R"(,"version":)" + std::to_string(document.version);
  body += R"(,"diagnostics":)" + DiagnosticsArray(document) + "}}";
  SendBody(std::move(body));
}

// For changes that do not come from an edit, such as an ignored word: a pulling client would not
// know to ask again, so it is sent a refresh request if it supports one.
void Server::Republish(const std::string& uri, const CheckedDocument& document) {
  if (!pullDiagnostics_) return Publish(uri, document);
  if (!refreshSupport_) return;
  Send({{"jsonrpc", JsonRpcVersion},
        {"id", std::string(RefreshPrefix) + std::to_string(++refreshes_)},
        {"method", "workspace/diagnostic/refresh"}});
}

void Server::RepublishAll() {
  if (pullDiagnostics_) {
    // The refresh request names no document, so one covers all of them and it does not matter
    // which is passed; with none open, nothing is sent.
    if (!documents_.empty()) Republish(documents_.begin()->first, documents_.begin()->second);
    return;
  }
  for (const auto& [uri, document] : documents_) Publish(uri, document);
}

// Sends its reply itself rather than through Respond, so the list goes out as text without being
// built as JSON values first. A uri that is not open gets an empty list, not an error.
void Server::PullDiagnostics(const json& id, const json& params) {
  std::string uri = NeedString(Need(params, "textDocument"), "uri");
  const CheckedDocument* document = DocumentOf(uri);
  std::string body =
      R"({"jsonrpc":"2.0","id":)" + Dump(id) + R"(,"result":{"kind":"full","items":)";
  body += document ? DiagnosticsArray(*document) : "[]";
  SendBody(body + "}}");
}

json Server::CodeActions(const json& params) {
  std::string uri = NeedString(Need(params, "textDocument"), "uri");
  const json& range = Need(params, "range");
  Position start = PositionOf(Need(range, "start")), end = PositionOf(Need(range, "end"));
  json actions = json::array();
  const CheckedDocument* document = DocumentOf(uri);
  // Comes after the positions are read, so malformed parameters are an error even when the
  // document is not open.
  if (!document || !spellerReady_ || !WantsQuickFixes(params)) return actions;
  const auto& lines = document->Lines();
  // The second bound cuts off a range that ends past the last line.
  for (std::size_t line = start.line; line <= end.line && line < lines.size(); ++line)
    for (const Unknown& unknown : lines[line].unknown) {
      // Touching counts as inside: for a word in columns 4 to 9, a cursor at 9 still gets its
      // actions, while one at 10 or 3 does not. Columns matter on the first and last line of the
      // range only.
      if ((line == start.line && unknown.last < start.character) ||
          (line == end.line && unknown.first > end.character))
        continue;
      std::string word(document->Word(line, unknown));
      json diagnostic = Diagnostic(line, unknown, word);
      std::vector<std::string> suggestions = speller_.Suggest(word);
      if (suggestions.size() > SuggestionActionLimit) suggestions.resize(SuggestionActionLimit);
      for (std::size_t k = 0; k < suggestions.size(); ++k) {
        json edit = {{"range", diagnostic["range"]}, {"newText", suggestions[k]}};
        // In these braces a pair with a string first becomes an object entry and a single value
        // becomes a list of one: changes maps the uri to a list holding the edit.
        json action = {{"title", "Change to " + suggestions[k]},
                       {"kind", QuickFix},
                       {"diagnostics", {diagnostic}},
                       {"edit", {{"changes", {{uri, {edit}}}}}}};
        if (k == 0) action["isPreferred"] = true;
        actions.push_back(std::move(action));
      }
      // This action and the next are offered even when there are no suggestions. Their arguments
      // come back to ExecuteCommand by position: the word alone here, the uri and then the word
      // for ignoring.
      actions.push_back({{"title", "Add " + word + " to the personal dictionary"},
                         {"kind", QuickFix},
                         {"diagnostics", {diagnostic}},
                         {"command", Command("Add " + word + " to the personal dictionary",
                                             AddWordCommand, {word})}});
      actions.push_back({{"title", "Ignore " + word + " in this document"},
                         {"kind", QuickFix},
                         {"diagnostics", {diagnostic}},
                         {"command", Command("Ignore " + word + " in this document",
                                             IgnoreWordCommand, {uri, word})}});
    }
  return actions;
}

json Server::ExecuteCommand(const json& params) {
  std::string command = NeedString(params, "command");
  const json* arguments = Find(params, {"arguments"});
  // Checks each argument when it is asked for: an ignore command with just a uri passes for 0 and
  // is refused for 1.
  auto argument = [&](std::size_t k) {
    if (!arguments || !arguments->is_array() || arguments->size() <= k ||
        !(*arguments)[k].is_string())
      Invalid(command + " needs its arguments as strings");
    return (*arguments)[k].get<std::string>();
  };
  if (command == AddWordCommand) {
    std::string word = argument(0), failure;
    // Tested before the speller is touched, since a client can send the command with text that no
    // code action offered.
    if (!Speller::IsWord(word)) Invalid(word + " is not a word");
    // A failure is a warning only: the steps below still run, so the word disappears from all open
    // documents.
    if (!speller_.AddToPersonal(word, failure))
      ShowMessage(MessageTypeWarning, failure + "; " + word + " is accepted for this session");
    // Documents match words by the speller's key, not by the spelling given, so the key is made
    // once and handed to each. Forget then drops the word without the speller.
    std::string key = Speller::Key(word);
    for (auto& [uri, document] : documents_) document.Forget(key);
    RepublishAll();
    return nullptr;
  }
  if (command == IgnoreWordCommand) {
    std::string uri = argument(0), word = argument(1);
    CheckedDocument* document = DocumentOf(uri);
    if (!document) Invalid(uri + " is not open");
    document->Ignore(Speller::Key(word));
    // Ignoring concerns this document alone, so the others are not sent again.
    Republish(uri, *document);
    return nullptr;
  }
  Invalid("no command " + command);
}

}  // namespace lsp
