#!/usr/bin/env bash
# Wordwarden ended by a signal gives the terminal back as it was (normal screen, cursor shown,
# mouse reporting off, typed lines echoed), and the signal's own default action still happens;
# stopped, it gives the terminal back until it goes on.
source "$(dirname "$0")/harness.sh"

pane() { ww_tmux display-message -p -t ww "#{$1}"; }

# Everything the program writes to the terminal, from here on, kept to tell who missed what.
keep_output() {
  : >"$WW_DIR/output"
  ww_tmux pipe-pane -t ww "cat >>'$WW_DIR/output'"
}

# Waits for the picker to turn mouse reporting on. This wait has timed out, rarely and only on
# loaded machines; a timeout says what the terminal and the program were doing. Where the
# program did send the sequence and tmux took no note of it, the picker is left and entered
# again, once, said on the test's output; where it sent none, the test fails.
wait_for_mouse_reporting() {
  local tries=${1:-2} deadline=$((SECONDS + WW_TIMEOUT)) pid sent
  until [ "$(pane mouse_any_flag)" = 1 ]; do
    if ((SECONDS >= deadline)); then
      pid=$(ww_pid)
      sent=$(grep -c $'\e\[?1003h' "$WW_DIR/output" 2>/dev/null || true)
      echo "terminal: any $(pane mouse_any_flag), button $(pane mouse_button_flag)," \
        "standard $(pane mouse_standard_flag), sgr $(pane mouse_sgr_flag)," \
        "alternate $(pane alternate_on), cursor $(pane cursor_flag)" >&2
      echo "program $pid: state $(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)," \
        "waiting in $(cat "/proc/$pid/wchan" 2>/dev/null)," \
        "system call $(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)," \
        "mouse reporting sent in ${sent:-0} lines of its output" >&2
      if ((${sent:-0} > 0 && tries > 1)); then
        echo "NOTE: tmux took no note of mouse reporting the program sent; the picker again" >&2
        ww_keys Escape
        ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
        ww_keys s
        wait_for_mouse_reporting $((tries - 1))
        return
      fi
      ww_fail "timed out waiting for mouse reporting"
    fi
    sleep 0.05
  done
}

# signal | exit status the shell reports (128 + the signal's number)
cases=("TERM|143" "HUP|129" "SEGV|139" "ABRT|134" "ALRM|142" "USR1|138" "USR2|140" "XCPU|152"
  "VTALRM|154" "PROF|155")

for case in "${cases[@]}"; do
  IFS='|' read -r signal status <<<"$case"
  echo "== SIG$signal"
  ww_start_shell
  keep_output
  ww_keys "ulimit -c 0" Enter  # a crash leaves no core file behind
  ww_run
  ww_wait_for_row 8 "Wordwarden   Ver .90"
  ww_keys x s  # the document picker reads the mouse
  wait_for_mouse_reporting
  kill -s "$signal" "$(ww_pid)"
  ww_expect_eq "$(ww_wait_exit)" "$status" "exit status after SIG$signal"
  ww_expect_eq "$(pane alternate_on)" 0 "back on the normal screen"
  ww_expect_eq "$(pane cursor_flag)" 1 "cursor shown"
  ww_expect_eq "$(pane mouse_any_flag)" 0 "mouse reporting off"
  ww_type 'echo "echoed: $((40 + 2))"'
  ww_keys Enter
  ww_wait_for "echoed: 42"
done

# Stopped from outside while the picker reads the mouse: everything the program set is given
# back while it is stopped, and taken again, with the screen redrawn, when it goes on.
echo "== SIGTSTP, then SIGCONT"
ww_start_shell
keep_output
ww_run
ww_wait_for_row 8 "Wordwarden   Ver .90"
ww_keys x s
wait_for_mouse_reporting
kill -s TSTP "$(ww_pid)"
ww_until "the normal screen" test "$(pane alternate_on)" = 0
ww_expect_eq "$(pane mouse_any_flag)" 0 "mouse reporting off while stopped"
ww_expect_eq "$(pane cursor_flag)" 1 "cursor shown while stopped"
kill -s CONT "$(ww_pid)"
ww_until "the program's screen" test "$(pane alternate_on)" = 1
ww_wait_for_row 22 "Select the document to scan"
ww_wait_for_row 15 " Press [ESC] to quit"
ww_expect_eq "$(pane mouse_any_flag)" 1 "mouse reporting on again"
ww_expect_eq "$(pane cursor_flag)" 0 "cursor hidden again"
ww_keys Escape
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
