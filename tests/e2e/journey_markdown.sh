#!/usr/bin/env bash
# A user checks a Markdown file: its code block, code span and link target are neither counted
# nor offered, and the save changes the corrected word only, every other byte as it was.
# --mode=none offers every word again; an unknown mode is refused before the screen starts.
source "$(dirname "$0")/harness.sh"

printf 'A\r\nAND\r\nCODE\r\nEND\r\nLINK\r\nNOTES\r\nSOME\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
printf '# Teh notes\n\nSome `wrold` code and [a link](http://example.org/zzq).\n\n```sh\nhelo wrold\n```\nteh end\n' \
  >"$WW_WORK/notes.md"

# ---- auto by the name: two words of prose, the code left alone
ww_start_shell
ww_run -- notes.md
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 2"
ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "The"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : The"
ww_keys n
ww_wait_for_row 11 "Word 2 of 2"
ww_keys n
ww_wait_for_row 11 "Last word"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "fixed.md"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "fixed.md saved" test -s "$WW_WORK/fixed.md"
cmp "$WW_WORK/fixed.md" <(sed '1s/Teh/The/' "$WW_WORK/notes.md") || ww_fail "the saved notes differ"
ww_quit_from_edit_menu

# ---- every word: Teh, wrold, http, example, org, zzq, sh, helo, wrold, teh
ww_start_shell
ww_run -- --mode=none notes.md
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 10"
ww_quit_from_edit_menu

# ---- an unknown mode: named on standard error, exit code 2, no screen
ww_start_shell
ww_run -- --mode=wiki notes.md "2>$WW_DIR/err"
ww_expect_eq "$(ww_wait_exit)" 2 "exit code for an unknown mode"
grep -qF "wordwarden: unknown mode 'wiki'" "$WW_DIR/err" || ww_fail "standard error: $(cat "$WW_DIR/err")"
echo "PASS"
