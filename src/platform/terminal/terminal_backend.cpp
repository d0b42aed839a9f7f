// The terminal backend: the screen memory shown through ncursesw on /dev/tty, keys and mouse
// reports read and decoded, child programs run in the terminal's normal mode, and the terminal
// given back on every way out.
#include "platform/terminal/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/pc/bios.h"
#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/screen_memory.h"
#include "platform/posix/signals.h"
#include "platform/terminal/child_program.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_look.h"

namespace platform {
namespace {

// One poll's wait. With the timer slack at its least, 25000 of them (the title's pause) last
// about two and a half seconds. Input ends a wait at once, so the length adds no latency.
constexpr long PollMicroseconds = 90;
// After this many empty polls in a row nobody is typing: polls wait longer and cost nothing.
constexpr unsigned long PollsBeforeIdle = 30000;
constexpr long IdlePollMicroseconds = 20000;
constexpr long WaitForever = -1;
// Escape alone must act at once; the rest of an escape sequence comes within this time.
constexpr int EscapeDelayMilliseconds = 25;
constexpr long SequenceRestMicroseconds = 25000;
// How long a terminal may take to answer the status request that follows mouse-off.
constexpr long MouseDrainMicroseconds = 200000;
constexpr int PcColours = 16, PcBackgrounds = 8;

constexpr std::string_view MouseOnSequence = "\033[?1003h\033[?1006h";
constexpr std::string_view MouseOffSequence = "\033[?1006l\033[?1003l";
constexpr std::string_view StatusRequest = "\033[5n";

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool TermNameLooksMouseCapable() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  for (std::string_view prefix : {"xterm", "screen", "tmux", "rxvt"})
    if (std::string_view(term).starts_with(prefix)) return true;
  return false;
}

// A TERM value is shown in an error only when it is plainly a name.
std::string ShowableName(const char* name) {
  if (name == nullptr) return "(none)";
  std::string text;
  for (const char* c = name; *c; ++c) {
    bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                 std::strchr("-_.+", *c) != nullptr;
    if (!plain || text.size() >= 64) return "(unprintable)";
    text.push_back(*c);
  }
  return text;
}

[[noreturn]] void NoTerminal(const std::string& why) {
  std::fprintf(stderr, "wordwarden: %s\n", why.c_str());
  std::exit(1);
}

bool OutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE;
}

// Curses does not say why it failed; a descriptor that cannot be had tells this cause.
bool NoDescriptorFree() {
  int probe = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (probe < 0) return OutOfDescriptors(errno);
  ::close(probe);
  return false;
}

[[noreturn]] void NoDescriptors() {
  NoTerminal(
      "too many files are open to start: the limit on open files (ulimit -n) is too "
      "low.");
}

bool HasCapability(const char* name) {
  const char* value = ::tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}

TerminalBackend* backendForExit = nullptr;
void RestoreAtExit() {
  if (backendForExit) backendForExit->Restore();
}

}  // namespace

struct TerminalBackend::Impl {
  int tty = -1;
  FILE* output = nullptr;
  FILE* input = nullptr;
  SCREEN* screen = nullptr;
  WINDOW* keyboard = nullptr;  // a pad: reading keys from it never repaints the screen
  termios saved{};
  bool taken = false;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::None;
  bool mouseAvailable = false, mouseOn = false;
  bool canHideCursor = true;
  bool tooSmall = false, repaintAll = true;
  int cursorShown = -1;  // -1: not known to curses
  std::array<std::uint8_t, ScreenBytes> shown{};
  std::array<char32_t, ScreenCells> shownCharacters{};
  std::array<wchar_t, 256> glyphs{};
  short pairs[PcColours][PcBackgrounds] = {};
  int nextPair = 1;
  InputDecoder decoder;
  DecodedInput pending;
  unsigned long emptyPolls = 0;

  // ---- start
  void OpenTerminal();
  void StartCurses();
  void BuildGlyphs();
  std::string ResetSequence() const;
  std::string ResumeSequence() const;

  // ---- screen
  void Present();
  void DrawRow(int row);
  void PlaceCursor();
  void DrawSizeNotice();
  short PairOf(int foreground, int background);
  void ApplySize();
  void HandleResize();

  // ---- input
  bool WaitForInput(long microseconds);
  void ReadAvailable();
  void TakeInput(long microseconds);
  void MouseOff();

  // ---- modes
  void Suspend();
  void Resume();
  void PrintConsoleLines();
  TextStyle PlainTextStyle() const;
};

// ---------------------------------------------------------------- start

void TerminalBackend::Impl::OpenTerminal() {
  tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0 && OutOfDescriptors(errno)) NoDescriptors();
  if (tty < 0)
    NoTerminal(std::string("there is no terminal to run on (/dev/tty: ") + std::strerror(errno) +
               ").");
  if (::tcgetattr(tty, &saved) != 0)
    NoTerminal(std::string("/dev/tty is not a terminal: ") + std::strerror(errno) + ".");
  int inputCopy = ::fcntl(tty, F_DUPFD_CLOEXEC, 0);
  if (inputCopy < 0 && OutOfDescriptors(errno)) NoDescriptors();
  output = ::fdopen(tty, "w");
  input = inputCopy >= 0 ? ::fdopen(inputCopy, "r") : nullptr;
  if (!output || !input) NoTerminal("cannot use /dev/tty.");
}

void TerminalBackend::Impl::StartCurses() {
  screen = ::newterm(nullptr, output, input);
  // The description is read from a file: without a free descriptor no type is known.
  if (!screen && NoDescriptorFree()) NoDescriptors();
  if (!screen)
    NoTerminal("the terminal type " + ShowableName(std::getenv("TERM")) +
               " (TERM) is not known here.");
  ::set_term(screen);
  // A terminal that cannot place the cursor cannot show the screen: keys would act unseen.
  if (!HasCapability("cup")) {
    ::endwin();
    NoTerminal("the terminal type " + ShowableName(std::getenv("TERM")) +
               " (TERM) cannot move the cursor; Wordwarden needs one that can.");
  }
  ::raw();     // every key reaches us: Ctrl-C as 3, Ctrl-Z as 26, Ctrl-S as 19
  ::noecho();  // keys show only where Wordwarden writes them
  ::nonl();    // Enter is CR (13), as on the PC
  ::set_escdelay(EscapeDelayMilliseconds);
  keyboard = ::newpad(1, 1);
  ::keypad(keyboard, TRUE);
  ::nodelay(keyboard, TRUE);
  // Mouse reports are parsed by us; curses would take the first bytes as its mouse key.
  ::keyok(KEY_MOUSE, FALSE);
  // Asked for no colours, the terminal is shown as one without them: labels underlined.
  bool noColour = HonoursNoColour() && AsksForNoColour(std::getenv(NoColourVariable));
  if (!noColour && ::has_colors() && ::start_color() == OK) {
    // Outside the 80x25 cells (and for the size notice) the terminal keeps its own colours.
    ::use_default_colors();
    depth = COLORS >= PcColours ? ColourDepth::Sixteen
            : COLORS >= 8       ? ColourDepth::Eight
                                : ColourDepth::None;
  }
  mouseAvailable = HasCapability("kmous") || TermNameLooksMouseCapable();
  canHideCursor = HasCapability("civis");
}

void TerminalBackend::Impl::BuildGlyphs() {
  for (int code = 0; code < 256; ++code) {
    auto byte = static_cast<std::uint8_t>(code);
    char32_t glyph = ShownCharacter(byte, utf8);
    // A glyph the locale cannot show in one column would shift the rest of its row.
    if (utf8 && ::wcwidth(static_cast<wchar_t>(glyph)) != 1)
      glyph = ShownCharacter(byte, /*utf8=*/false);
    glyphs[code] = static_cast<wchar_t>(glyph);
  }
}

// What a signal handler writes to give the terminal back: mouse off, plain video, the cursor,
// the keypad's normal mode, the normal screen.
std::string TerminalBackend::Impl::ResetSequence() const {
  std::string reset;
  if (mouseAvailable) reset += MouseOffSequence;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) reset += TerminalString(name);
  return reset;
}

// What a stop handler writes when the program goes on: the program's screen and keypad mode.
std::string TerminalBackend::Impl::ResumeSequence() const {
  return TerminalString("smcup") + TerminalString("smkx");
}

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {}

TerminalBackend::~TerminalBackend() {
  Restore();
  if (backendForExit == this) backendForExit = nullptr;
}

void TerminalBackend::Start() {
  Impl& t = *impl_;
  std::setlocale(LC_ALL, "");
  t.utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  SetTerminalUtf8(t.utf8);
  t.decoder.SetTypedUtf8(ShowsUtf8());
  t.OpenTerminal();
  // Before curses, which then installs none of its own.
  if (!InstallTerminalSignals()) NoDescriptors();
  t.StartCurses();
  t.BuildGlyphs();
  std::string reset = t.ResetSequence(), resume = t.ResumeSequence();
  SetTerminalRescue(t.tty, t.saved, {reset, resume, MouseOnSequence});
  t.taken = true;
  SetTerminalTaken(true);
  // Short polls keep their length only when the kernel may not round their timeouts up.
  ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  t.ApplySize();
  backendForExit = this;
  std::atexit(RestoreAtExit);
}

// ---------------------------------------------------------------- screen

short TerminalBackend::Impl::PairOf(int foreground, int background) {
  short& pair = pairs[foreground][background];
  if (pair == 0 && nextPair < COLOR_PAIRS &&
      ::init_pair(static_cast<short>(nextPair), static_cast<short>(foreground),
                  static_cast<short>(background)) == OK)
    pair = static_cast<short>(nextPair++);
  return pair;  // 0, the terminal's own colours, when the pairs ran out
}

void TerminalBackend::Impl::DrawRow(int row) {
  const std::uint8_t* cell = &ScreenMemory.bytes[static_cast<std::size_t>(row) * BytesPerRow];
  std::uint8_t attrs[ScreenColumns];
  for (int column = 0; column < ScreenColumns; ++column) attrs[column] = cell[column * 2 + 1];
  CellLook looks[ScreenColumns];
  LooksOfRow(attrs, ScreenColumns, depth, looks);
  cchar_t cells[ScreenColumns];
  for (int column = 0; column < ScreenColumns; ++column) {
    CellLook look = looks[column];
    short pair = depth == ColourDepth::None ? 0 : PairOf(look.foreground, look.background);
    if (pair == 0 && look.blank && depth != ColourDepth::None) {
      look = LookOfAttr(attrs[column], depth);  // out of pairs: the blank's own colours
      pair = PairOf(look.foreground, look.background);
    }
    attr_t video = A_NORMAL;
    if (look.bold) video |= A_BOLD;
    if (look.blink) video |= A_BLINK;
    if (look.underline) video |= A_UNDERLINE;
    if (look.reverse) video |= A_REVERSE;
    char32_t character = ScreenMemory.characters[static_cast<std::size_t>(row) * ScreenColumns +
                                                 static_cast<std::size_t>(column)];
    wchar_t glyph = character != 0 ? static_cast<wchar_t>(character) : glyphs[cell[column * 2]];
    wchar_t text[2] = {look.blank ? L' ' : glyph, L'\0'};
    ::setcchar(&cells[column], text, video, pair, nullptr);
  }
  ::mvwadd_wchnstr(stdscr, row, 0, cells, ScreenColumns);
  std::memcpy(&shown[static_cast<std::size_t>(row) * BytesPerRow], cell, BytesPerRow);
  std::size_t first = static_cast<std::size_t>(row) * ScreenColumns;
  std::copy_n(&ScreenMemory.characters[first], ScreenColumns, &shownCharacters[first]);
}

void TerminalBackend::Impl::PlaceCursor() {
  int visible = CursorVisible() ? 1 : 0;
  if (visible != cursorShown) {
    ::curs_set(visible);
    cursorShown = visible;
  }
  // A hidden cursor need not be moved: that saves bytes on every update. One that cannot be
  // hidden stands where the console cursor is, not after the last text drawn.
  bool place = visible || !canHideCursor;
  ::leaveok(stdscr, place ? FALSE : TRUE);
  if (place) ::wmove(stdscr, Console.row - 1, Console.column - 1);
}

void TerminalBackend::Impl::DrawSizeNotice() {
  ::werase(stdscr);
  std::string notice = "Wordwarden needs a terminal of at least 80 x 25.\nThis one is " +
                       std::to_string(COLS) + " x " + std::to_string(LINES) +
                       ". Please make it larger.\nKeys are ignored until then.";
  ::mvwaddnstr(stdscr, 0, 0, notice.c_str(), -1);
  ::leaveok(stdscr, TRUE);
  ::curs_set(0);
  cursorShown = 0;
  ::wnoutrefresh(stdscr);
  ::doupdate();
}

void TerminalBackend::Impl::Present() {
  if (!taken || (!ScreenMemory.dirty && !repaintAll)) return;
  ScreenMemory.dirty = false;
  if (tooSmall) {
    if (repaintAll) DrawSizeNotice();
    repaintAll = false;
    return;
  }
  for (int row = 0; row < ScreenRows; ++row) {
    std::size_t at = static_cast<std::size_t>(row) * BytesPerRow;
    std::size_t first = static_cast<std::size_t>(row) * ScreenColumns;
    bool changed = std::memcmp(&shown[at], &ScreenMemory.bytes[at], BytesPerRow) != 0 ||
                   !std::equal(&shownCharacters[first], &shownCharacters[first] + ScreenColumns,
                               &ScreenMemory.characters[first]);
    if (repaintAll || changed) DrawRow(row);
  }
  repaintAll = false;
  PlaceCursor();
  ::wnoutrefresh(stdscr);
  ::doupdate();
}

void TerminalBackend::Impl::ApplySize() {
  winsize size{};
  if (::ioctl(tty, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    ::resize_term(size.ws_row, size.ws_col);
  tooSmall = LINES < ScreenRows || COLS < ScreenColumns;
  ::werase(stdscr);
  ::clearok(curscr, TRUE);
  repaintAll = true;
}

void TerminalBackend::Impl::HandleResize() {
  TakeResizeNotice();
  if (TakeResumeNotice()) {
    // The stop showed the cursor behind curses' back: curses is told, so it hides it again.
    ::curs_set(1);
    cursorShown = 1;
  }
  ApplySize();
  Present();
}

// ---------------------------------------------------------------- input

// Waits for input on the terminal or a size change (handled here); true when input is there.
bool TerminalBackend::Impl::WaitForInput(long microseconds) {
  pollfd watched[2] = {{tty, POLLIN, 0}, {ResizeNoticeDescriptor(), POLLIN, 0}};
  nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  timespec timeout{microseconds / 1000000, (microseconds % 1000000) * 1000};
  int ready = ::ppoll(watched, count, microseconds < 0 ? nullptr : &timeout, nullptr);
  if (ready <= 0) return false;
  if (count > 1 && (watched[1].revents & POLLIN)) HandleResize();
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    // The terminal went away: nothing can be read or shown any more.
    taken = false;
    SetTerminalTaken(false);
    RuntimeError(DiskReadError, "Read terminal");
  }
  return (watched[0].revents & POLLIN) != 0;
}

// Takes everything that has arrived, waiting only for the rest of a sequence begun.
void TerminalBackend::Impl::ReadAvailable() {
  for (;;) {
    wint_t character;
    int kind = ::wget_wch(keyboard, &character);
    if (kind == ERR) {
      if (decoder.InsideSequence() && WaitForInput(SequenceRestMicroseconds)) continue;
      break;
    }
    if (kind == KEY_CODE_YES && character == KEY_RESIZE)
      HandleResize();
    else if (kind == KEY_CODE_YES)
      decoder.FeedKeyCode(static_cast<int>(character), pending);
    else
      decoder.FeedCharacter(static_cast<char32_t>(character), pending);
  }
  decoder.EndOfInput(pending);
  if (tooSmall) pending.keys.clear();  // typed blind: nothing acts until the screen shows
  if (tooSmall || !mouseOn) pending.mouse.clear();
}

void TerminalBackend::Impl::TakeInput(long microseconds) {
  if (WaitForInput(microseconds)) ReadAvailable();
}

// Reporting off, then everything the terminal sent before it took that in is read, so no
// report is left to reach a shell as text: the answer to a status request marks the end.
void TerminalBackend::Impl::MouseOff() {
  if (!mouseOn) return;
  mouseOn = false;
  SetMouseReportingNoted(false);
  WriteAll(tty, std::string(MouseOffSequence) + std::string(StatusRequest));
  pending.statusReplySeen = false;
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    long waited = (now.tv_sec - start.tv_sec) * 1000000L + (now.tv_nsec - start.tv_nsec) / 1000;
    if (pending.statusReplySeen || waited >= MouseDrainMicroseconds) break;
    TakeInput(MouseDrainMicroseconds - waited);
  }
  pending.mouse.clear();
  pending.statusReplySeen = false;
}

// ---------------------------------------------------------------- modes

TextStyle TerminalBackend::Impl::PlainTextStyle() const {
  static const std::string bold = TerminalString("bold"), normal = TerminalString("sgr0");
  return TextStyle{utf8, bold, normal};
}

// The lines the console wrote since it cleared the whole screen, for the normal screen.
void TerminalBackend::Impl::PrintConsoleLines() {
  if (Console.top != 1 || Console.row <= 1) return;
  WriteAll(tty, ScreenRowsAsText(Console.row - 1, PlainTextStyle()));
}

void TerminalBackend::Impl::Suspend() {
  MouseOff();
  ::endwin();
  ::tcsetattr(tty, TCSADRAIN, &saved);
  taken = false;
  SetTerminalTaken(false);
}

void TerminalBackend::Impl::Resume() {
  // A shell with job control may leave its own process group in the foreground.
  if (::tcgetpgrp(tty) != ::getpgrp()) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGTTOU, &ignore, &previous);
    ::tcsetpgrp(tty, ::getpgrp());
    ::sigaction(SIGTTOU, &previous, nullptr);
  }
  ::reset_prog_mode();
  taken = true;
  SetTerminalTaken(true);
  TakeResizeNotice();
  ApplySize();
  cursorShown = -1;
  Present();
}

// ---------------------------------------------------------------- the seam

void TerminalBackend::Present() {
  impl_->Present();
}

bool TerminalBackend::HasColours() {
  return impl_->depth != ColourDepth::None;
}

void TerminalBackend::Beep() {
  if (impl_->taken) ::beep();
}

bool TerminalBackend::PollKey() {
  Impl& t = *impl_;
  if (!t.pending.keys.empty()) return true;
  if (!t.taken) return false;
  // While the picker watches the mouse no pause is being timed, and a key or report ends the
  // wait at once: the long wait costs no latency there.
  bool idle = t.mouseOn || t.emptyPolls >= PollsBeforeIdle;
  bool mouseWaiting = !t.pending.mouse.empty();
  t.TakeInput(idle ? IdlePollMicroseconds : PollMicroseconds);
  bool anything = !t.pending.keys.empty() || !t.pending.mouse.empty();
  t.emptyPolls = anything ? 0 : t.emptyPolls + 1;
  // Keys that came in one read with mouse reports wait until the mouse has been read, as the
  // console's keyboard and mouse driver would have them.
  if (!mouseWaiting && !t.pending.mouse.empty()) return false;
  return !t.pending.keys.empty();
}

std::uint8_t TerminalBackend::ReadKeyByte() {
  Impl& t = *impl_;
  while (t.pending.keys.empty()) {
    if (!t.taken) EndProgram(1);  // the terminal has been given back: no key can come
    t.TakeInput(WaitForever);
  }
  std::uint8_t byte = t.pending.keys.front();
  t.pending.keys.pop_front();
  t.emptyPolls = 0;
  return byte;
}

bool TerminalBackend::MouseAvailable() {
  return impl_->mouseAvailable;
}

void TerminalBackend::SetMouseReporting(bool on) {
  Impl& t = *impl_;
  if (!t.mouseAvailable || !t.taken || on == t.mouseOn) return;
  if (!on) return t.MouseOff();
  WriteAll(t.tty, MouseOnSequence);
  t.mouseOn = true;
  SetMouseReportingNoted(true);
}

bool TerminalBackend::NextMouseReport(MouseReport& report) {
  Impl& t = *impl_;
  // Read what has come, without waiting: a release must end a button held down even when the
  // keyboard is not being polled.
  if (t.pending.mouse.empty() && t.taken && t.mouseOn) t.TakeInput(0);
  if (t.pending.mouse.empty()) return false;
  report = t.pending.mouse.front();
  t.pending.mouse.pop_front();
  return true;
}

void TerminalBackend::SleepMilliseconds(unsigned ms) {
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

bool TerminalBackend::WriteStandardOutput(std::string_view bytes) {
  Impl& t = *impl_;
  bool ok;
  if (t.taken && StandardOutputIsTerminal()) {
    // Our own terminal: the bytes may hold any control sequence, so they go out as glyphs,
    // and the screen is painted afresh afterwards.
    ok = WriteAll(STDOUT_FILENO, TerminalSafeText(bytes, t.utf8));
    ::clearok(curscr, TRUE);
    t.repaintAll = true;
  } else {
    ok = WriteAll(STDOUT_FILENO, bytes);
  }
  return ok;
}

// The descriptor on /dev/tty names no device of its own, so the test is whether standard output
// is our controlling terminal: only that one tells its session to this process.
bool TerminalBackend::StandardOutputIsTerminal() {
  if (!::isatty(STDOUT_FILENO) || impl_->tty < 0) return false;
  pid_t session = 0;
  return ::ioctl(STDOUT_FILENO, TIOCGSID, &session) == 0 && session == ::getsid(0);
}

bool TerminalBackend::RunProgram(const std::string& path, const std::string& commandLine) {
  Impl& t = *impl_;
  if (!t.taken) return false;
  t.Present();
  bool mouseWasOn = t.mouseOn;
  t.Suspend();
  WriteAll(t.tty, TerminalString("clear"));
  t.PrintConsoleLines();
  WriteAll(t.tty, TerminalString("cnorm"));
  bool started = RunChildProgram(t.tty, path, commandLine);
  t.Resume();
  if (mouseWasOn) SetMouseReporting(true);
  return started;
}

void TerminalBackend::Restore() {
  Impl& t = *impl_;
  if (!t.taken) return;
  t.Suspend();
}

void TerminalBackend::Exit(int code) {
  Impl& t = *impl_;
  if (t.taken) {
    t.Present();
    Restore();
    t.PrintConsoleLines();
  }
  std::exit(code);
}

}  // namespace platform
