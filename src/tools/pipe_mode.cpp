// The pipe mode's command line, start-up and line loop.
#include "tools/pipe_mode.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/personal_list.h"
#include "markup/markup.h"
#include "platform/pc/printable.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/signals.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/user_folders.h"
#include "tools/ispell_pipe.h"
#include "tools/messages.h"
#include "tools/tool_word_rule.h"

namespace tools {
namespace {

constexpr int ExitDone = 0, ExitTrouble = 2;
constexpr std::string_view Program = "wordwarden-list";
constexpr std::size_t InputBlockBytes = 64 * 1024;

struct PipeOptions {
  bool pipe = false, list = false, version = false;
  std::vector<std::string> dictionaries;
  std::string personal;
  markup::Mode mode = markup::Mode::Text;  // standard input's: addresses left out
};

enum LongOption { EncodingOption = 256, ModeOption };

// Flags that ispell clients pass and that mean nothing here are taken and dropped.
bool ParsePipeOptions(int argc, char** argv, PipeOptions& options) {
  static const option longOptions[] = {
      {"encoding", required_argument, nullptr, EncodingOption},
      {"mode", required_argument, nullptr, ModeOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan
  opterr = 0;
  for (int c;
       (c = getopt_long(argc, argv, ":alvd:p:mBCSPW:T:i:tHn", longOptions, nullptr)) != -1;) {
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
      case 't':
        options.mode = markup::Mode::Tex;
        break;
      case 'H':
        options.mode = markup::Mode::Html;
        break;
      case 'n':
        options.mode = markup::Mode::Nroff;
        break;
      case ModeOption:
        if (std::optional<markup::Mode> mode = markup::ModeNamed(optarg)) {
          options.mode = *mode;
          break;
        }
        platform::PrintToStandardError(std::string(Program) + ": unknown mode '" +
                                       platform::Printable(optarg) + "'\n");
        return false;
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
  lexicon::OpenedDictionaries dictionaries;
  PipeSession session;
};

bool OpenDictionaries(const PipeOptions& options, PipeStart& start) {
  if (platform::Outcome failure =
          lexicon::OpenNamedDictionaries(options.dictionaries, start.dictionaries)) {
    Complain(Program, *failure);
    return false;
  }
  for (const auto& dictionary : start.dictionaries)
    start.session.dictionaries.push_back(dictionary.get());
  return true;
}

// The words added, into the list as others may have saved it meanwhile; the session then knows
// their words too.
platform::Outcome SavePersonal(const std::string& name, PipeSession& session) {
  platform::Outcome failure = lexicon::SaveAddedWords(name, session.added, session.personal);
  if (!failure) {
    session.added.clear();
    return std::nullopt;
  }
  return platform::Failure{
      {}, 0, "cannot save " + platform::Printable(name) + ": " + failure->Reason()};
}

// A personal list that does not exist yet starts empty and is made by the first save. Without
// -p it is the user's own list, which the other programs read and write too.
bool Start(const PipeOptions& options, PipeStart& start) {
  if (!OpenDictionaries(options, start)) return false;
  start.session.rule = &ToolWordRule();
  start.session.personal.rule = &ToolWordRule();
  start.session.countCharacters = platform::LocaleIsUtf8();
  start.session.mode = start.session.startMode = options.mode;
  std::string personal =
      options.personal.empty() ? lexicon::DefaultPersonalListPath() : options.personal;
  if (personal.empty()) return true;
  platform::Result<lexicon::PersonalList> loaded =
      lexicon::LoadPersonalList(personal, ToolWordRule());
  if (loaded) {
    start.session.personal = std::move(*loaded);
  } else if (loaded.Error().error != ENOENT) {
    Complain(Program, loaded.Error());
    return false;
  }
  start.session.savePersonal = [name = personal, made = options.personal.empty()](
                                   PipeSession& session) -> platform::Outcome {
    std::string folder = name.substr(0, name.rfind('/')), failure;
    if (made && !folder.empty() && !platform::MakeFolders(folder, failure))
      return platform::Failure{
          {}, 0, "cannot make " + platform::Printable(folder) + ": " + failure};
    return SavePersonal(name, session);
  };
  return true;
}

// A full disk or a closed pipe ends the session, said as the lister says it.
bool Flushed() {
  int error = 0;
  if (platform::FlushOutput(error)) return true;
  Complain(Program, "standard output", platform::SystemReason(error));
  return false;
}

bool Emit(std::string_view text) {
  platform::WriteOutput(text);
  return Flushed();
}

// The response goes out in pieces through the output buffer, and is flushed at its end.
bool Answer(PipeSession& session, bool list, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a client's CR LF line end
  if (list)
    UnknownWords(session, line, platform::WriteOutput);
  else
    Respond(session, line, platform::WriteOutput);
  for (const platform::Failure& warning : session.warnings) Complain(Program, warning);
  session.warnings.clear();
  return Flushed();
}

// The input not answered yet: an unfinished line and what came with it. It grows by realloc,
// which moves a large buffer's pages rather than copying its bytes, and shrinks after a long
// line, so a line of any length takes about its own size and no more once it is answered.
class PendingInput {
 public:
  std::size_t Size() const { return size_; }
  std::string_view View() const { return {bytes_.get(), size_}; }
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (size_ + bytes.size() > capacity_)
      Resize(std::max(size_ + bytes.size(), capacity_ + capacity_ / GrowthDivisor));
    std::memcpy(bytes_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  // Forgets the first bytes: the lines answered.
  void Drop(std::size_t bytes) {
    if (bytes == 0) return;
    std::memmove(bytes_.get(), bytes_.get() + bytes, size_ - bytes);
    size_ -= bytes;
    if (capacity_ > KeptCapacity && size_ <= capacity_ / GrowthDivisor)
      Resize(std::max(size_, KeptCapacity));
  }

 private:
  static constexpr std::size_t GrowthDivisor = 4;  // grows by a quarter
  static constexpr std::size_t KeptCapacity = 4 * InputBlockBytes;

  void Resize(std::size_t capacity) {
    auto* resized = static_cast<char*>(std::realloc(bytes_.get(), capacity));
    if (resized == nullptr) throw std::bad_alloc();
    (void)bytes_.release();
    bytes_.reset(resized);
    capacity_ = capacity;
  }
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<char, Free> bytes_;
  std::size_t size_ = 0, capacity_ = 0;
};

// Each complete line gets its response as soon as it has come, so a client waiting on the
// pipe never stalls; a last line without its line end is answered at the end of input. Only
// the new block is searched for a line end: the bytes before it hold none.
int Serve(PipeSession& session, bool list) {
  if (!list && !Emit(PipeBanner() + "\n")) return ExitTrouble;
  platform::InputStream input;
  if (!platform::OpenInput(input, platform::StandardInputName)) return ExitTrouble;
  PendingInput pending;
  bool answered = true;
  auto takeBlock = [&](std::string_view block) {
    std::size_t searchFrom = pending.Size(), done = 0;
    pending.Append(block);
    std::string_view bytes = pending.View();
    for (std::size_t end; answered && (end = bytes.find('\n', searchFrom)) != bytes.npos;
         done = searchFrom = end + 1)
      answered = Answer(session, list, bytes.substr(done, end - done));
    pending.Drop(done);
    return answered;
  };
  if (!platform::ReadInputBlocks(input, InputBlockBytes, takeBlock) || !answered)
    return ExitTrouble;
  if (pending.Size() > 0 && !Answer(session, list, pending.View())) return ExitTrouble;
  return ExitDone;
}

}  // namespace

bool WantsPipeMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-' &&
        arg.find_first_of("alv") != std::string_view::npos &&
        arg.find_first_not_of("-almBCSPvtHn") == std::string_view::npos)
      return true;
  }
  return false;
}

int RunPipeMode(int argc, char** argv) {
  PipeOptions options;
  if (!ParsePipeOptions(argc, argv, options)) return ExitTrouble;
  if (options.version) return Emit(PipeBanner() + "\n") ? ExitDone : ExitTrouble;
  platform::InstallSaveCleanupSignals();  // a signal during `#` leaves no temporary file
  PipeStart start;
  if (!Start(options, start)) return ExitTrouble;
  return Serve(start.session, options.list && !options.pipe);
}

}  // namespace tools
