#!/usr/bin/env bash
# A user opens their shell from the main menu's O/S and comes back to the frame with O/S
# highlighted; a shell that cannot be started reports nothing and the menu comes back too.
source "$(dirname "$0")/harness.sh"

shell_message="Type EXIT at the prompt to return to Wordwarden   Ver .90"
cursor_shown() { ww_tmux display-message -p -t ww '#{cursor_flag}'; }

start_at_main_menu() {
  ww_start_shell
  ww_run "$@"
  ww_wait_for_row 8 "Wordwarden   Ver .90"
  ww_keys x
  ww_wait_style 10 21 "fg=12 bg=0"
}

expect_back_at_main_menu_on_os() {
  ww_wait_style 14 21 "fg=12 bg=0"
  ww_expect_eq "$(ww_row_from 14 20 26)" "O/S   -  Execute DOS shell" "O/S highlighted"
  ww_expect_eq "$(ww_row_from 1 30 20)" "Wordwarden   Ver .90" "the frame's title"
  ww_expect_eq "$(ww_style 24 1)" "blank bg=4" "the frame's lower rule"
  ww_expect_eq "$(cursor_shown)" 0 "cursor hidden at the main menu"
  ww_keys q
  ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
}

# ---- the user's shell, in the terminal's normal mode
start_at_main_menu SHELL=/bin/sh PS1='inner$ '
ww_keys o
ww_wait_for_row 2 'inner$'
ww_expect_eq "$(ww_row 1)" "$shell_message" "the message on row 1 of a cleared screen"
ww_expect_eq "$(ww_style 1 1)" "fg=default bg=default bold" "the message in high intensity"
ww_expect_eq "$(cursor_shown)" 1 "cursor shown for the shell"
ww_expect_eq "$(ww_tmux display-message -p -t ww '#{mouse_any_flag}')" 0 "no mouse reports"
ww_type 'echo "typed and echoed: $((6 * 7))"'
ww_keys Enter
ww_wait_for "typed and echoed: 42"
ww_type exit
ww_keys Enter
expect_back_at_main_menu_on_os

# ---- a shell that cannot be started
start_at_main_menu SHELL=/no/such/shell
ww_keys o
expect_back_at_main_menu_on_os
echo "PASS"
