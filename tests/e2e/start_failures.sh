#!/usr/bin/env bash
# Wordwarden cannot start without a terminal, on a terminal type it does not know or cannot
# use, or without free file descriptors: it says why on standard error and ends with exit
# code 1.
source "$(dirname "$0")/harness.sh"

# ---- no controlling terminal at all
status=0
setsid -w "$WW_BINARY" </dev/null >"$WW_DIR/out" 2>"$WW_DIR/err" || status=$?
ww_expect_eq "$status" 1 "exit code without a terminal"
grep -q "no terminal" "$WW_DIR/err" || ww_fail "no reason given: $(cat "$WW_DIR/err")"

# ---- an unknown terminal type; the name is shown only when it is plainly a name
for term in no-such-terminal $'bad\e]2;x\a'; do
  ww_start_shell
  ww_run TERM="$term" -- "2>$WW_DIR/err"
  ww_expect_eq "$(ww_wait_exit)" 1 "exit code for TERM=$term"
  grep -q "is not known" "$WW_DIR/err" || ww_fail "no reason given: $(cat "$WW_DIR/err")"
  if grep -q $'\e' "$WW_DIR/err"; then ww_fail "an escape reached the terminal"; fi
done

# ---- a known terminal that cannot place the cursor, and a limit on open files that leaves
# none for the terminal's description; the reason is the real one
# TERM | launcher | what the message says
cases=(
  "dumb||cannot move the cursor"
  "$WW_TERM_DEFAULT|prlimit --nofile=5 --|too many files are open"
  "$WW_TERM_DEFAULT|prlimit --nofile=6 --|too many files are open"
  "$WW_TERM_DEFAULT|prlimit --nofile=7 --|too many files are open"
)
for case in "${cases[@]}"; do
  IFS='|' read -r term launcher reason <<<"$case"
  echo "== TERM=$term ${launcher:-}"
  ww_start_shell
  WW_LAUNCHER=$launcher ww_run TERM="$term" -- "2>$WW_DIR/err"
  ww_expect_eq "$(ww_wait_exit)" 1 "exit code"
  grep -q "$reason" "$WW_DIR/err" || ww_fail "wrong reason: $(cat "$WW_DIR/err")"
done
echo "PASS"
