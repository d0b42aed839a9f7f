#!/usr/bin/env bash
# Wordwarden ended by a signal gives the terminal back as it was (normal screen, cursor shown,
# mouse reporting off, typed lines echoed), and the signal's own default action still happens.
source "$(dirname "$0")/harness.sh"

pane() { ww_tmux display-message -p -t ww "#{$1}"; }

# signal | exit status the shell reports (128 + the signal's number)
cases=("TERM|143" "HUP|129" "SEGV|139" "ABRT|134")

for case in "${cases[@]}"; do
  IFS='|' read -r signal status <<<"$case"
  echo "== SIG$signal"
  ww_start_shell
  ww_keys "ulimit -c 0" Enter  # a crash leaves no core file behind
  ww_run
  ww_wait_for_row 8 "Wordwarden   Ver .90"
  ww_keys x s  # the document picker reads the mouse
  ww_until "mouse reporting" test "$(pane mouse_any_flag)" = 1
  kill -s "$signal" "$(ww_pid)"
  ww_expect_eq "$(ww_wait_exit)" "$status" "exit status after SIG$signal"
  ww_expect_eq "$(pane alternate_on)" 0 "back on the normal screen"
  ww_expect_eq "$(pane cursor_flag)" 1 "cursor shown"
  ww_expect_eq "$(pane mouse_any_flag)" 0 "mouse reporting off"
  ww_type 'echo "echoed: $((40 + 2))"'
  ww_keys Enter
  ww_wait_for "echoed: 42"
done
echo "PASS"
