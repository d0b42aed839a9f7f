#!/usr/bin/env bash
# Control keys typed at "Correction?  : " and "Save as : " are no text: a Ctrl-Z in a correction
# would end the saved letter at its next load, and an Escape or Ctrl-A in a name would make a
# file no one can type. In Linux text Escape at "Save as : " leaves the prompt, nothing saved;
# the PC console's line input takes no Escape.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

printf 'CAT\r\nSAT\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
printf 'Teh cat sat\r\n' >"$WW_WORK/letter.txt"
printf 'The cat sat\r\n' >"$WW_DIR/expected.txt"

# The folder's files besides the two it starts with, one a line.
made_files() { ls -A "$WW_WORK" | grep -vx -e DICT.DAT -e letter.txt || true; }

# To the correction loop, Teh corrected with a Ctrl-Z, an Escape and a Ctrl-A typed among
# its letters.
correct_with_control_keys() {
  start_at_main_menu "$@"
  open_correction_of_letter "Teh cat sat"
  ww_type "T"
  ww_keys C-z
  ww_type "h"
  ww_keys Escape
  ww_type "e"
  ww_keys C-a Enter
  ww_wait_for_row 17 "Changed to   : The"
  ww_expect_eq "$(ww_row 17)" "    Changed to   : The" "the changed line"
}

echo "== Linux text: Escape leaves Save as"
correct_with_control_keys
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "out"
ww_wait_for_row 14 "Save as : out"
ww_keys Escape
ww_wait_gone "Save as :"
ww_keys s  # the loop is back: S asks again
ww_wait_for_row 14 "Save as :"
ww_expect_eq "$(ww_row 14)" "    Save as :" "a fresh prompt"
ww_type "o"
ww_keys C-z
ww_type "ut"
ww_keys C-a C-c
ww_type ".txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "out.txt saved" test -e "$WW_WORK/out.txt"
ww_expect_eq "$(made_files)" "out.txt" "the files made"
cmp "$WW_WORK/out.txt" "$WW_DIR/expected.txt" || ww_fail "out.txt is not the corrected letter"
quit_from_correction_loop

echo "== PC console: Escape at Save as is no part of the name"
rm -f "$WW_WORK/out.txt"
correct_with_control_keys -- --pc-console
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "o"
ww_keys Escape C-z
ww_type "ut.txt"
ww_wait_for_row 14 "Save as : out.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "out.txt saved" test -e "$WW_WORK/out.txt"
ww_expect_eq "$(made_files)" "out.txt" "the files made"
cmp "$WW_WORK/out.txt" "$WW_DIR/expected.txt" || ww_fail "out.txt is not the corrected letter"
quit_from_correction_loop
echo "PASS"
