// Terminfo strings through tputs, which applies their padding. Kept apart because term.h
// defines a macro for every capability name.
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace platform {
namespace {

std::string* collecting = nullptr;

int Collect(int c) {
  collecting->push_back(static_cast<char>(c));
  return c;
}

}  // namespace

std::string TerminalString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  collecting = &text;
  tputs(value, 1, Collect);
  collecting = nullptr;
  return text;
}

}  // namespace platform
