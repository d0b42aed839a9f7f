#!/usr/bin/env bash
# A terminal smaller than 80x25 shows a notice instead of the screen and ignores keys; once it
# is large enough again, the screen comes back as it was.
source "$(dirname "$0")/harness.sh"

notice="Wordwarden needs a terminal of at least 80 x 25."

# ---- shrunk at the main menu, then enlarged
ww_start_shell
ww_run
ww_wait_for_row 8 "Wordwarden   Ver .90"
ww_keys x
ww_keys Down
ww_wait_style 12 21 "fg=12 bg=0"
ww_resize 60 20
ww_wait_for "$notice"
ww_wait_for "This one is 60 x 20."
ww_keys Down q  # typed blind: ignored
ww_resize 80 25
ww_wait_style 12 21 "fg=12 bg=0"
ww_wait_gone "$notice"
ww_expect_eq "$(ww_row_from 1 30 20)" "Wordwarden   Ver .90" "the frame is redrawn"
ww_wait_style 10 21 "blank bg=4"  # the highlight stayed where it was
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# ---- started too small, then given more than enough: the screen sits at the top left
ww_start_shell 70 20
ww_run
ww_wait_for "$notice"
ww_resize 100 30
ww_wait_style 25 15 "blank bg=4"
ww_expect_eq "$(ww_row_from 1 30 20)" "Wordwarden   Ver .90" "the frame's title"
ww_expect_eq "$(ww_style 25 81)" "blank bg=default" "nothing right of column 80"
ww_expect_eq "$(ww_style 26 1)" "blank bg=default" "nothing below row 25"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
