#!/usr/bin/env bash
# In Linux text in a UTF-8 terminal a word is a run of Unicode letters: an accented word is
# found whole, shown bright whole on the correction screen and in the viewer, and a correction
# of it is saved as the exact bytes typed (café for cafe, never cafeé).
source "$(dirname "$0")/harness.sh"

printf 'AND\r\nCAF\xc3\x89\r\nONE\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
printf 'The cafe and the na\xc3\xafve one, the CAF\xc3\x89\r\n' >"$WW_WORK/letter.txt"

ww_start_shell
ww_run -- letter.txt
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 2"
ww_keys n
ww_wait_for_row 11 "Word 2 of 2"
# naïve (columns 18 to 22) bright to its last letter, the letters of "the" before it not
bright=$(ww_style 4 18)
ww_expect_eq "$(ww_style 4 20)" "$bright" "the accented letter of naïve"
ww_expect_eq "$(ww_style 4 22)" "$bright" "the last letter of naïve"
[[ $(ww_style 4 14) != "$bright" ]] || ww_fail "a known word is as bright as the unknown one"
ww_keys p
ww_wait_for_row 11 "Word 1 of 2"
ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "café"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : café"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "fixed.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "fixed.txt saved" test -s "$WW_WORK/fixed.txt"
cmp "$WW_WORK/fixed.txt" <(printf 'The caf\xc3\xa9 and the na\xc3\xafve one, the CAF\xc3\x89\r\n') ||
  ww_fail "the saved letter differs: $(od -c "$WW_WORK/fixed.txt")"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"
# The viewer: naïve bright whole
ww_keys s
ww_wait_for_row 25 "I am patiently waiting for you to press a key"
ww_wait_for_row 3 "The cafe and the na"
shown=$(ww_style 3 18)
ww_expect_eq "$(ww_style 3 20)" "$shown" "the accented letter of naïve in the viewer"
ww_expect_eq "$(ww_style 3 22)" "$shown" "the last letter of naïve in the viewer"
[[ $(ww_style 3 14) != "$shown" ]] || ww_fail "a known word is as bright as the unknown one in the viewer"
ww_keys x
ww_wait_for_row 12 "Show  -  Display the document on screen"
ww_keys q
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
