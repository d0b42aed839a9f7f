#!/usr/bin/env bash
# A user checks a letter kept in a subdirectory against the master dictionary: Scan, walk into
# docs, choose the letter, Edit, correct two words, mark one as added, save under a new name
# and leave. The saved file is the letter with exactly the two corrections.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

printf 'BROWN\r\nDOG\r\nFOX\r\nJUMPED\r\nLAZY\r\nOVER\r\nQUICK\r\nTHE\r\nZZZ\r\n' >"$WW_WORK/DICT.DAT"
mkdir "$WW_WORK/docs"
printf 'Teh quick brwn fox\r\njumpd over the lazy dog.\r\n' >"$WW_WORK/docs/letter.txt"
# A letter of the same name where the user starts must not be the one checked.
printf 'Nothing to see here.\r\n' >"$WW_WORK/letter.txt"

start_at_main_menu
ww_keys s
ww_wait_for_row 22 "Select the document to scan"
picker_wait_for "$WW_WORK/" "*.*"
ww_expect_eq "$(ww_row_from 7 9 2)" ".." "entry 1 of a subdirectory"
picker_choose 2 docs
picker_wait_for "$WW_WORK/docs/" "*.*"
picker_choose 2 letter.txt

ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 4 "Teh quick brwn fox"  # the context above the command bar

ww_keys c                     # word 1, Teh
ww_wait_for_row 15 "Correction?  :"
ww_type "The"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : The"
ww_keys n a                   # word 2, brwn, marked as added
ww_wait_for_row 18 "Added to dictionary"
ww_keys n c                   # word 3, jumpd
ww_wait_for_row 15 "Correction?  :"
ww_type "jumped"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : jumped"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "fixed.txt"
ww_keys Enter
ww_wait_gone "Save as :"

quit_from_correction_loop

printf 'The quick brwn fox\r\njumped over the lazy dog.\r\n' >"$WW_DIR/expected.txt"
cmp "$WW_WORK/fixed.txt" "$WW_DIR/expected.txt" || ww_fail "the saved letter differs"
cmp "$WW_WORK/docs/letter.txt" <(printf 'Teh quick brwn fox\r\njumpd over the lazy dog.\r\n') ||
  ww_fail "the checked letter was changed"
echo "PASS"
