// wordwarden-lsp: the language server on standard input and output, a thin loop around the
// server core.
#include <malloc.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/framing.h"
#include "lsp/server.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/standard_streams.h"
#include "tools/tool_word_rule.h"
#include "version.h"

namespace {

constexpr std::size_t InputBlockBytes = 1 << 20;
// Blocks from this size on are mapped and given back when freed: a document's text sent again
// and again would otherwise leave its old copies in the heap.
constexpr int MappedBlockBytes = 256 * 1024;
constexpr int ExitTrouble = 2;
constexpr std::string_view Usage =
    "Usage: wordwarden-lsp [--stdio]\n"
    "A Language Server Protocol server for spelling, on standard input and output.\n"
    "Settings come from the client (see wordwarden-lsp(1)).\n"
    "  --stdio     talk on standard input and output (the only way; taken for clients)\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n";

// Options given by clients or users; false (with the exit code) when the program is done.
bool ReadOptions(int argc, char** argv, int& exitCode) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--stdio") continue;
    if (arg == "-h" || arg == "--help") {
      platform::PrintToStandardOutput(Usage);
    } else if (arg == "--version") {
      platform::PrintToStandardOutput("wordwarden-lsp " + std::string(wordwarden::Version) + "\n");
    } else {
      platform::PrintToStandardError("wordwarden-lsp: " + platform::Printable(arg) +
                                     ": not an option (see --help)\n");
      exitCode = ExitTrouble;
      return false;
    }
    exitCode = 0;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  if (!ReadOptions(argc, argv, exitCode)) return exitCode;
  tools::ToolWordRule();  // the locale read once, before any word is found
  mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
  bool written = true;
  lsp::Server server([&](std::string_view body) {
    written = written && platform::PrintToStandardOutput(lsp::FrameHeader(body.size())) &&
              platform::PrintToStandardOutput(body);
  });
  platform::InputStream input;
  if (!platform::OpenInput(input, platform::StandardInputName)) return ExitTrouble;
  std::vector<std::uint8_t> block(InputBlockBytes);
  while (!server.Exited() && written) {
    long got = platform::ReadInput(input, block.data(), block.size());
    if (got <= 0) break;
    server.Receive(std::string_view(reinterpret_cast<const char*>(block.data()),
                                    static_cast<std::size_t>(got)));
  }
  return server.ExitCode();
}
