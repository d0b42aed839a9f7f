// Fuzzes the language server with framed bytes: after a real initialize and an open document,
// any stream of headers and bodies, cut anywhere, gets answers without a fault, and every
// answer is JSON-RPC 2.0.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "lsp/framing.h"
#include "lsp/server.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DictionaryFile() {
  static const fs::path file = [] {
    fs::path path =
        fs::temp_directory_path() / ("ww-lsp-fuzz-" + std::to_string(::getpid()) + ".dat");
    std::ofstream(path, std::ios::binary) << "CAT\r\nHELLO\r\nHELP\r\nTHE\r\nWORLD\r\n";
    return path;
  }();
  return file;
}

std::string Framed(const std::string& body) {
  return lsp::FrameHeader(body.size()) + body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lsp::Server server([](std::string_view body) {
    auto message = nlohmann::json::parse(body, nullptr, false);
    if (message.is_discarded() || message["jsonrpc"] != "2.0") std::abort();
  });
  server.Receive(Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{)"
                        R"("capabilities":{},"initializationOptions":{"dictionaries":[")" +
                        DictionaryFile().string() + R"("],"personal":""}}})"));
  server.Receive(Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{)"
                        R"("textDocument":{"uri":"file:///a.md","languageId":"markdown",)"
                        R"("version":1,"text":"the helo\n```\nwrold\n```\n\u00e9 teh"}}})"));
  // The first byte says where the rest is cut in two pieces.
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  server.Receive(rest.substr(0, cut));
  server.Receive(rest.substr(cut));
  return 0;
}
