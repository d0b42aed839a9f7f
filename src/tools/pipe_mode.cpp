// The pipe mode's command line, start-up and line loop.
#include "tools/pipe_mode.h"

#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_stream.h"
#include "platform/printable.h"
#include "platform/safe_save.h"
#include "platform/standard_streams.h"
#include "tools/dictionary_places.h"
#include "tools/ispell_pipe.h"
#include "tools/messages.h"
#include "tools/personal_list.h"

namespace tools {
namespace {

constexpr int ExitDone = 0, ExitTrouble = 2;
constexpr std::string_view Program = "wordwarden-list";
constexpr std::size_t InputBlockBytes = 64 * 1024;

struct PipeOptions {
  bool pipe = false, list = false, version = false;
  std::vector<std::string> dictionaries;
  std::string personal;
};

enum LongOption { EncodingOption = 256 };

// Flags that ispell clients pass and that mean nothing here are taken and dropped.
bool ParsePipeOptions(int argc, char** argv, PipeOptions& options) {
  static const option longOptions[] = {
      {"encoding", required_argument, nullptr, EncodingOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":alvd:p:mBCSPW:T:i:", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'a':
        options.pipe = true;
        break;
      case 'l':
        options.list = true;
        break;
      case 'v':
        options.version = true;
        break;
      case 'd':
        options.dictionaries.emplace_back(optarg);
        break;
      case 'p':
        options.personal = optarg;
        break;
      case 'm':
      case 'B':
      case 'C':
      case 'S':
      case 'P':
      case 'W':
      case 'T':
      case 'i':
      case EncodingOption:
        break;
      default: {
        std::string option = optopt ? "-" + std::string(1, static_cast<char>(optopt))
                                    : platform::Printable(argv[optind - 1]);
        platform::PrintToStandardError(
            std::string(Program) + ": option " + option +
            (c == ':' ? " needs a value\n" : ": not an option of the pipe mode\n"));
        return false;
      }
    }
  }
  if (optind < argc) {
    platform::PrintToStandardError(std::string(Program) + ": " + platform::Printable(argv[optind]) +
                                   ": the pipe mode reads standard input only\n");
    return false;
  }
  return true;
}

struct PipeStart {
  OpenedDictionaries dictionaries;
  PipeSession session;
};

bool OpenDictionaries(const PipeOptions& options, PipeStart& start) {
  if (!OpenNamedDictionaries(options.dictionaries, start.dictionaries)) {
    Complain(Program, start.dictionaries.failedName, start.dictionaries.failure);
    return false;
  }
  for (const auto& dictionary : start.dictionaries.files)
    start.session.dictionaries.push_back(dictionary.get());
  return true;
}

// The list as the document is saved: a temporary file beside it, then one rename.
std::string SavePersonal(const std::string& name, const PersonalList& list) {
  platform::SafeSave save;
  if (platform::BeginSafeSave(save, name)) {
    platform::SafeSaveWrite(save, PersonalListBytes(list));
    if (platform::FinishSafeSave(save)) return {};
  }
  return std::string(Program) + ": cannot save " + platform::Printable(name) + ": " + save.failure;
}

// A personal list that does not exist yet starts empty and is made by the first save.
bool Start(const PipeOptions& options, PipeStart& start) {
  if (!OpenDictionaries(options, start)) return false;
  start.session.countCharacters = platform::LocaleIsUtf8();
  if (options.personal.empty()) return true;
  int error = 0;
  if (!LoadPersonalList(options.personal, start.session.personal, error) && error != ENOENT) {
    Complain(Program, options.personal, FailureReason(error));
    return false;
  }
  start.session.savePersonal = [name = options.personal](const PipeSession& session) {
    return SavePersonal(name, session.personal);
  };
  return true;
}

bool Emit(std::string_view text) {
  platform::WriteOutput(text);
  int error = 0;
  return platform::FlushOutput(error);
}

bool Answer(PipeSession& session, bool list, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a client's CR LF line end
  std::string response = list ? UnknownWords(session, line) : Respond(session, line);
  for (const std::string& warning : session.warnings)
    platform::PrintToStandardError(warning + "\n");
  session.warnings.clear();
  return response.empty() || Emit(response);
}

// Each complete line gets its response as soon as it has come, so a client waiting on the
// pipe never stalls; a last line without its line end is answered at the end of input.
int Serve(PipeSession& session, bool list) {
  if (!list && !Emit(PipeBanner() + "\n")) return ExitTrouble;
  platform::InputStream input;
  if (!platform::OpenInput(input, platform::StandardInputName)) return ExitTrouble;
  std::string pending;
  bool answered = true;
  auto takeBlock = [&](std::string_view block) {
    pending.append(block);
    std::size_t done = 0;
    for (std::size_t end; answered && (end = pending.find('\n', done)) != std::string::npos;
         done = end + 1)
      answered = Answer(session, list, std::string_view(pending).substr(done, end - done));
    pending.erase(0, done);
    return answered;
  };
  if (!platform::ReadInputBlocks(input, InputBlockBytes, takeBlock) || !answered)
    return ExitTrouble;
  if (!pending.empty() && !Answer(session, list, pending)) return ExitTrouble;
  return ExitDone;
}

}  // namespace

bool WantsPipeMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-' &&
        arg.find_first_of("alv") != std::string_view::npos &&
        arg.find_first_not_of("-almBCSPv") == std::string_view::npos)
      return true;
  }
  return false;
}

int RunPipeMode(int argc, char** argv) {
  PipeOptions options;
  if (!ParsePipeOptions(argc, argv, options)) return ExitTrouble;
  if (options.version) {
    Emit(PipeBanner() + "\n");
    return ExitDone;
  }
  PipeStart start;
  if (!Start(options, start)) return ExitTrouble;
  return Serve(start.session, options.list && !options.pipe);
}

}  // namespace tools
