// Writing the corrected document to a file, through a temporary file and a rename, or to
// standard output.
#include "correct/save_document.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "engine/document.h"
#include "engine/lexicon/personal_list.h"
#include "engine/word_rule.h"
#include "engine/word_table.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/user_folders.h"
#include "screen/key_input.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

constexpr std::string_view FailurePrefix = "Not saved: ";
constexpr std::string_view FailureSuffix = ". Press a key";
constexpr std::string_view NameTooLongReason = "the name is longer than 80 characters";
constexpr std::string_view StandardOutputFailedReason = "standard output cannot be written";
// The document is saved by then: only the words did not reach the list.
constexpr std::string_view PersonalListPrefix = "Words not added to your list: ";
constexpr std::string_view ChangedOnDiskReason = "the document changed on disk since it was loaded";

// Standard output on a terminal is the screen, as on a PC: the bytes go through the console.
enum class Destination { File, RawOutput, Console };

struct Output {
  Destination destination = Destination::File;
  platform::SafeSave file;
  std::string pending;  // raw standard output not yet handed on
  bool outputFailed = false;
};

void FlushRaw(Output& out) {
  if (out.outputFailed) out.pending.clear();
  if (out.pending.empty()) return;
  if (!platform::WriteStandardOutput(out.pending)) out.outputFailed = true;
  out.pending.clear();
}

void Put(Output& out, std::uint8_t byte) {
  switch (out.destination) {
    case Destination::File:
      platform::SafeSaveWriteByte(out.file, byte);
      break;
    case Destination::RawOutput:
      out.pending.push_back(static_cast<char>(byte));
      if (out.pending.size() >= platform::SaveBufferSize) FlushRaw(out);
      break;
    case Destination::Console:
      platform::ConsoleWrite(byte);
      break;
  }
}

void Put(Output& out, std::string_view bytes) {
  if (out.destination == Destination::File) return platform::SafeSaveWrite(out.file, bytes);
  for (char c : bytes) Put(out, static_cast<std::uint8_t>(c));
}

// An empty file still loads as one Ctrl-Z, which is not the file's and is never written.
// What the file holds now does not matter: another program may have cut it since the load.
std::string_view LoadedBytesInFile(const engine::Check& check) {
  return engine::LoadedText(check).substr(0, check.DocumentFileEmpty ? 0 : check.DocumentLength);
}

// The load stopped before the file's end, at 64000 bytes or a Ctrl-Z. A file that told the size
// 0 while it held bytes, as under /proc, may hold more than was loaded. A check of the whole
// document loaded every byte there was.
bool NeedsFileTail(const engine::Check& check) {
  const platform::TextFile& file = check.DocumentFile;
  if (!platform::IsOpen(file) || check.DocumentLoadedWhole) return false;
  std::uint64_t size = file.opened.size;
  return size > LoadedBytesInFile(check).size() || (size == 0 && !check.DocumentFileEmpty);
}

bool OutputFailed(const Output& out) {
  return out.outputFailed || !out.file.failure.empty();
}

// The loaded bytes with every changed unknown word replaced, each word as the check found it
// from its start. True when they end inside a changed word, whose letters may run on in the file
// beyond what was loaded.
bool WriteCorrectedBytes(Output& out, const EditSession& session) {
  const engine::Check& check = session.check;
  std::string_view text = LoadedBytesInFile(check);
  std::size_t written = 0;
  bool endsInChangedWord = false;
  for (std::size_t k = 0; k < check.UnknownList.size(); ++k) {
    std::size_t start = check.UnknownList[k];
    if (start >= text.size()) break;
    if (!session.corrections[k].Changed) continue;
    std::size_t end = std::min(engine::FoundWordEnd(check, start), text.size());
    Put(out, text.substr(written, start - written));
    Put(out, session.corrections[k].Replacement.View());
    written = end;
    endsInChangedWord = end == text.size();
  }
  Put(out, text.substr(written));
  return endsInChangedWord;
}

// The bytes of the document file after those loaded: past the 64000th, or from the Ctrl-Z that
// ended the data. A changed word cut by the load is replaced whole. Empty when all went well.
std::string CopyFileTail(Output& out, const engine::Check& check, bool insideChangedWord) {
  const platform::TextFile& file = check.DocumentFile;
  std::vector<std::uint8_t> chunk(platform::SaveBufferSize);
  std::uint64_t offset = check.DocumentLength;
  bool skipLetters = insideChangedWord;
  // After a failed write nothing more can be saved: the rest is not read.
  while (!OutputFailed(out)) {
    long got = platform::ReadFileAt(file, offset, chunk.data(), chunk.size());
    if (got < 0) return "cannot read the document: " + platform::ErrorReason(errno);
    if (got == 0) return {};
    offset += static_cast<std::uint64_t>(got);
    std::string_view bytes(reinterpret_cast<const char*>(chunk.data()),
                           static_cast<std::size_t>(got));
    std::size_t from = skipLetters ? engine::WordEnd(check.Rule, bytes, 0) : 0;
    if (from < bytes.size()) skipLetters = false;
    Put(out, bytes.substr(from));
  }
  return {};
}

// The tail of another version of the file would follow the loaded part of this one, so a file
// changed since the load stops the save before anything is written, and again if it changed
// while its tail was read.
std::string WriteWholeDocument(Output& out, const EditSession& session) {
  const engine::Check& check = session.check;
  bool needsTail = NeedsFileTail(check);
  if (needsTail && !platform::UnchangedSinceOpened(check.DocumentFile))
    return std::string(ChangedOnDiskReason);
  bool insideChangedWord = WriteCorrectedBytes(out, session);
  if (!needsTail) return {};
  std::string failure = CopyFileTail(out, check, insideChangedWord);
  if (failure.empty() && !platform::UnchangedSinceOpened(check.DocumentFile))
    return std::string(ChangedOnDiskReason);
  return failure;
}

void ShowSaveFailure(std::string_view reason, std::string_view prefix = FailurePrefix) {
  std::size_t room = BlankLineWidth - prefix.size() - FailureSuffix.size();
  std::string text(prefix);
  text.append(reason.substr(0, room)).append(FailureSuffix);
  platform::ConsoleGoto(StatusColumn, SaveRow);
  platform::ConsoleWrite(text);
  std::uint8_t ignored;
  screen::GetKey(ignored);
  BlankStatusLine(SaveRow);
}

std::string SaveToFile(Output& out, const EditSession& session) {
  if (!platform::BeginSafeSave(out.file, session.save.SaveName.View())) return out.file.failure;
  std::string failure = WriteWholeDocument(out, session);
  if (!failure.empty()) platform::FailSafeSave(out.file, failure);
  if (!platform::FinishSafeSave(out.file)) return out.file.failure;
  return {};
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// The words marked added, into the personal list as other programs may have saved it since.
std::string SaveAddedWords(EditSession& session) {
  WordSources& sources = session.sources;
  if (!sources.personal || sources.personalPath.empty()) return {};
  std::vector<std::string> added;
  for (std::size_t k = 1; k <= session.corrections.size(); ++k)
    if (session.corrections[k - 1].AddedToDictionary)
      added.emplace_back(UnknownWordText(session.check, k));
  if (added.empty()) return {};
  std::string folder = FolderOf(sources.personalPath), failure;
  if (!folder.empty() && !platform::MakeFolders(folder, failure)) return failure;
  platform::Outcome saved = lexicon::SaveAddedWords(sources.personalPath, added, *sources.personal);
  session.suggestions.Forget();
  return saved ? saved->Reason() : std::string();
}

std::string SaveToStandardOutput(Output& out, const EditSession& session) {
  bool terminal = platform::StandardOutputIsTerminal();
  out.destination = terminal ? Destination::Console : Destination::RawOutput;
  // On the screen the document starts at the left edge of the prompt's row and flows down.
  if (terminal) platform::ConsoleGoto(1, SaveRow);
  std::string failure = WriteWholeDocument(out, session);
  FlushRaw(out);
  if (failure.empty() && out.outputFailed) failure = StandardOutputFailedReason;
  return failure;
}

// In Linux text Escape leaves the prompt as it leaves the picker; the PC console's line input
// has no Escape.
std::optional<std::string> ReadSaveName() {
  if (platform::LineInputTakesEscape()) return platform::ConsoleReadLineOrEscape();
  return platform::ConsoleReadLine();
}

}  // namespace

bool AskSaveName(SaveState& save) {
  platform::ConsoleHighIntensity();
  platform::ConsoleGoto(StatusColumn, SaveRow);
  platform::ConsoleWrite(SavePrompt);
  screen::CursorOn();
  std::optional<std::string> line = ReadSaveName();
  if (line) {
    std::string_view kept = platform::KeepCharacters(*line, SaveNameCapacity);
    save.SaveName.Assign(kept);
    save.NameTooLong = kept.size() < line->size() || kept.size() > SaveNameBytes;
  }
  screen::CursorOff();
  BlankTypedRows(SaveRow);
  return line.has_value();
}

void WriteCorrectedDocument(EditSession& session) {
  if (!AskSaveName(session.save)) return;
  // A name cut to its first 80 characters could name another file, which would be replaced.
  if (session.save.NameTooLong) return ShowSaveFailure(NameTooLongReason);
  Output out;
  std::string failure =
      session.save.SaveName.Empty() ? SaveToStandardOutput(out, session) : SaveToFile(out, session);
  if (!failure.empty()) return ShowSaveFailure(failure);
  std::string notAdded = SaveAddedWords(session);
  if (!notAdded.empty()) ShowSaveFailure(notAdded, PersonalListPrefix);
}

}  // namespace correct
