// Writing the corrected document to a file, through a temporary file and a rename, or to
// standard output.
#include "correct/save_document.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "correct/correction_screen.h"
#include "correct/corrections.h"
#include "engine/document.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/standard_streams.h"
#include "screen/key_input.h"
#include "screen/screen_text.h"

namespace correct {
namespace {

using engine::Check;
using engine::Document;

constexpr std::string_view FailurePrefix = "Not saved: ";
constexpr std::string_view FailureSuffix = ". Press a key";
constexpr std::string_view NameTooLongReason = "the name is longer than 80 characters";
constexpr std::string_view StandardOutputFailedReason = "standard output cannot be written";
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
  for (char c : bytes) Put(out, static_cast<std::uint8_t>(c));
}

// An empty file still loads as one Ctrl-Z, which is not the file's and is never written.
// What the file holds now does not matter: another program may have cut it since the load.
std::uint32_t LoadedBytesInFile() {
  return Document.DocumentFileEmpty ? 0 : Document.DocumentLength;
}

// The load stopped before the file's end, at 64000 bytes or a Ctrl-Z. A file that told the size
// 0 while it held bytes, as under /proc, may hold more than was loaded.
bool NeedsFileTail() {
  const platform::TextFile& file = Document.DocumentFile;
  if (!platform::IsOpen(file)) return false;
  std::uint64_t size = file.opened.size;
  return size > LoadedBytesInFile() || (size == 0 && !Document.DocumentFileEmpty);
}

bool OutputFailed(const Output& out) {
  return out.outputFailed || !out.file.failure.empty();
}

// The loaded bytes with every changed unknown word replaced. True when they end inside a
// changed word, whose letters may run on in the file beyond what was loaded.
bool WriteCorrectedBytes(Output& out) {
  std::uint32_t length = LoadedBytesInFile();
  std::uint32_t k = 1;
  bool inWord = false;
  for (std::uint32_t p = 0; p < length; ++p) {
    std::uint8_t b = Document.DocumentBuffer[p];
    if (!engine::IsWordLetter(b)) {
      if (inWord) ++k;
      inWord = false;
    }
    bool start = k <= Check.UnknownCount && Check.UnknownList[k - 1] == p;
    if (start) inWord = true;
    bool changed = k <= Check.UnknownCount && CorrectionList[k - 1].Changed;
    if (!inWord || !changed) Put(out, b);
    if (start && changed) Put(out, CorrectionList[k - 1].Replacement.View());
  }
  return inWord && CorrectionList[k - 1].Changed;
}

// The bytes of the document file after those loaded: past the 64000th, or from the Ctrl-Z that
// ended the data. A changed word cut by the load is replaced whole. Empty when all went well.
std::string CopyFileTail(Output& out, bool insideChangedWord) {
  const platform::TextFile& file = Document.DocumentFile;
  std::vector<std::uint8_t> chunk(platform::SaveBufferSize);
  std::uint64_t offset = Document.DocumentLength;
  bool skipLetters = insideChangedWord;
  // After a failed write nothing more can be saved: the rest is not read.
  while (!OutputFailed(out)) {
    long got = platform::ReadFileAt(file, offset, chunk.data(), chunk.size());
    if (got < 0) return "cannot read the document: " + platform::ErrorReason(errno);
    if (got == 0) return {};
    offset += static_cast<std::uint64_t>(got);
    std::size_t from = 0, size = static_cast<std::size_t>(got);
    while (skipLetters && from < size && engine::IsWordLetter(chunk[from])) ++from;
    if (from < size) skipLetters = false;
    Put(out, std::string_view(reinterpret_cast<const char*>(chunk.data()) + from, size - from));
  }
  return {};
}

// The tail of another version of the file would follow the loaded part of this one, so a file
// changed since the load stops the save before anything is written, and again if it changed
// while its tail was read.
std::string WriteWholeDocument(Output& out) {
  bool needsTail = NeedsFileTail();
  if (needsTail && !platform::UnchangedSinceOpened(Document.DocumentFile))
    return std::string(ChangedOnDiskReason);
  bool insideChangedWord = WriteCorrectedBytes(out);
  if (!needsTail) return {};
  std::string failure = CopyFileTail(out, insideChangedWord);
  if (failure.empty() && !platform::UnchangedSinceOpened(Document.DocumentFile))
    return std::string(ChangedOnDiskReason);
  return failure;
}

void ShowSaveFailure(std::string_view reason) {
  std::size_t room = BlankLineWidth - FailurePrefix.size() - FailureSuffix.size();
  std::string text(FailurePrefix);
  text.append(reason.substr(0, room)).append(FailureSuffix);
  platform::ConsoleGoto(StatusColumn, SaveRow);
  platform::ConsoleWrite(text);
  std::uint8_t ignored;
  screen::GetKey(ignored);
  BlankStatusLine(SaveRow);
}

std::string SaveToFile(Output& out) {
  if (!platform::BeginSafeSave(out.file, Save.SaveName.View())) return out.file.failure;
  std::string failure = WriteWholeDocument(out);
  if (!failure.empty()) platform::FailSafeSave(out.file, failure);
  if (!platform::FinishSafeSave(out.file)) return out.file.failure;
  return {};
}

std::string SaveToStandardOutput(Output& out) {
  bool terminal = platform::StandardOutputIsTerminal();
  out.destination = terminal ? Destination::Console : Destination::RawOutput;
  // On the screen the document starts at the left edge of the prompt's row and flows down.
  if (terminal) platform::ConsoleGoto(1, SaveRow);
  std::string failure = WriteWholeDocument(out);
  FlushRaw(out);
  if (failure.empty() && out.outputFailed) failure = StandardOutputFailedReason;
  return failure;
}

// In Linux text Escape leaves the prompt as it leaves the picker; the PC console's line input
// has no Escape.
std::optional<std::string> ReadSaveName() {
  if (platform::CurrentConsoleMode() == platform::ConsoleMode::LinuxText)
    return platform::ConsoleReadLineOrEscape();
  return platform::ConsoleReadLine();
}

}  // namespace

void ResetSave() {
  Save = SaveState{};
}

bool AskSaveName() {
  platform::ConsoleHighIntensity();
  platform::ConsoleGoto(StatusColumn, SaveRow);
  platform::ConsoleWrite(SavePrompt);
  screen::CursorOn();
  std::optional<std::string> line = ReadSaveName();
  if (line) {
    std::string_view kept = platform::KeepCharacters(*line, SaveNameCapacity);
    Save.SaveName.Assign(kept);
    Save.nameTooLong = kept.size() < line->size() || kept.size() > SaveNameBytes;
  }
  screen::CursorOff();
  BlankTypedRows(SaveRow);
  return line.has_value();
}

void WriteCorrectedDocument() {
  if (!AskSaveName()) return;
  // A name cut to its first 80 characters could name another file, which would be replaced.
  if (Save.nameTooLong) return ShowSaveFailure(NameTooLongReason);
  Output out;
  std::string failure = Save.SaveName.Empty() ? SaveToStandardOutput(out) : SaveToFile(out);
  if (!failure.empty()) ShowSaveFailure(failure);
}

}  // namespace correct
