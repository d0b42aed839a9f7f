#!/usr/bin/env bash
# A user's folder holds a document with a long name and a file whose name carries terminal
# control bytes. The long name shows its first twelve characters and a mark in its cell, and
# whole on the information line; choosing it checks exactly that file. The control bytes show
# as code page 437 glyphs and never act on the terminal. A chosen file that is gone by the
# time of the check is reported by the name chosen.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

long="a-long-document-name-for-checking.txt"
printf 'Helo there\r\n' >"$WW_WORK/$long"
printf 'THERE\r\nZZZ\r\n' >"$WW_WORK/DICT.DAT"
hostile=$'bad\e[2J\e]0;pwned\aname'
printf 'x' >"$WW_WORK/$hostile"

start_at_main_menu
ww_keys s
picker_wait_for "$WW_WORK/" "*.*"
# ESC shows as a left arrow and BEL as a bullet; they neither cleared the screen nor retitled
# the window.
shown=$'bad\u2190[2J\u2190]0;p'
hostile_entry=$(picker_entry_of "$shown")
((hostile_entry > 0)) || ww_fail "the file with control bytes is not shown as glyphs"
picker_move_to 2 "$shown"
ww_wait_for_row 6 $'pwned\u2022name  1  '
ww_expect_eq "$(ww_row_from 1 30 20)" "Wordwarden   Ver .90" "the frame screen's title"
[[ $(ww_tmux display-message -p -t ww '#{pane_title}') != *pwned* ]] || ww_fail "retitled"

entry=$(picker_entry_of "${long:0:12}")
((entry > 0)) || ww_fail "the long name's first twelve characters are not shown"
row=$((7 + (entry - 1) / 5)) column=$((8 + 13 * ((entry - 1) % 5)))
ww_expect_eq "$(ww_row_from "$row" "$column" 14)" " ${long:0:12}»" "the long name's cell"
picker_move_to "$hostile_entry" "$long"
ww_wait_for_row 6 "$long  12  "
ww_keys Enter

ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 4 "Helo there"
quit_from_correction_loop

# A document that went away before the check shows by the name chosen, where the user started.
printf 'Helo\r\n' >"$WW_WORK/LETTER.TXT"
printf 'HELLO\r\n' >"$WW_WORK/WORDS.DAT"
start_at_main_menu
ww_keys u
picker_wait_for "$WW_WORK/" "*.*"
picker_choose 2 LETTER.TXT
picker_wait_for "$WW_WORK/" "*.DAT"
rm "$WW_WORK/LETTER.TXT"
picker_choose 2 WORDS.DAT
ww_wait_for_row 10 "File Not Found - LETTER.TXT"
ww_expect_eq "$(ww_row_from 10 26 27)" "File Not Found - LETTER.TXT" "the notice from column 26"
ww_keys x
ww_wait_for_row 12 "User  -  Scan with a user dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
