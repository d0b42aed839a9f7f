#!/usr/bin/env bash
# A check against a dictionary that takes long to scan tells so while it runs: the progress
# text is on the terminal, not the picker left behind.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

printf 'Helo\r\n' >"$WW_WORK/letter.txt"
# Sparse: no room on the disk, and a line of zero bytes sorts before every word, so the scan
# reads it all.
truncate -s 200G "$WW_WORK/huge.dat"

start_at_main_menu TERM=vt220  # without colours the progress text is readable
ww_keys u
picker_wait_for "$WW_WORK/" "*.*"
picker_choose 2 letter.txt
picker_wait_for "$WW_WORK/" "*.DAT"
picker_choose 2 huge.dat
ww_wait_for_row 10 "Scanning the document"
ww_screen_lacks "Select the dictionary" || ww_fail "the picker is still shown"
kill -s TERM "$(ww_pid)"
ww_expect_eq "$(ww_wait_exit)" 143 "exit status"
echo "PASS"
