// placeholder, replaced by the real terminal backend
#include "platform/terminal_backend.h"
#include <cstdlib>
namespace platform {
// Touches no terminal: output and mode calls do nothing, queries give fixed answers, and impl_
// stays null throughout.
struct TerminalBackend::Impl {};
TerminalBackend::TerminalBackend() = default;
// Defined here, where Impl is a complete type, because unique_ptr's deleter needs that.
TerminalBackend::~TerminalBackend() = default;
void TerminalBackend::Start() {}
void TerminalBackend::Present() {}
bool TerminalBackend::HasColours() { return true; }
void TerminalBackend::Beep() {}
bool TerminalBackend::PollKey() { return false; }
// PollKey never reports a key, so a caller that reads anyway ends the process with code 0 instead
// of getting an invented byte.
std::uint8_t TerminalBackend::ReadKeyByte() { std::exit(0); }
bool TerminalBackend::MouseAvailable() { return false; }
void TerminalBackend::SetMouseReporting(bool) {}
bool TerminalBackend::NextMouseReport(MouseReport&) { return false; }
void TerminalBackend::SleepMilliseconds(unsigned) {}
void TerminalBackend::WriteStandardOutput(std::string_view) {}
bool TerminalBackend::StandardOutputIsTerminal() { return false; }
bool TerminalBackend::RunProgram(const std::string&, const std::string&) { return false; }
void TerminalBackend::Restore() {}
void TerminalBackend::Exit(int code) { std::exit(code); }
}  // namespace platform
