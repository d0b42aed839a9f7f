#!/usr/bin/env bash
# In Linux text the correction screen numbers the near misses of the word on row 12 and a digit
# takes one; a word marked with A goes into the personal list when the document is saved, and
# a new run of the program and of wordwarden-list know it. The PC console's screen offers none.
# Usage: suggestions_and_personal_list.sh WORDWARDEN WORDWARDEN-LIST
source "$(dirname "$0")/harness.sh"
lister="$2"

printf 'A\r\nLATER\r\nLEGER\r\nLETTER\r\nONE\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
printf 'The leter one\r\nThe Zorbly one\r\n' >"$WW_WORK/letter.txt"
personal="$WW_DIR/.local/share/wordwarden/personal.txt"

to_correction_screen() {
  ww_start_shell
  ww_run "$@"
  ww_wait_for_row 10 "Edit  -  Change misspelled words"
  ww_keys e
  ww_wait_for_row 4 "The leter one"
}

echo "== a digit chosen, a word added, both saved"
to_correction_screen -- letter.txt
ww_wait_for_row 12 "1 letter  2 later  3 leger"
ww_keys 2
ww_wait_for_row 17 "Changed to   : later"
ww_keys n
ww_wait_for_row 11 "Word 2 of 2"
ww_expect_eq "$(ww_row 12 | sed 's/ *$//')" "" "row 12 of a word with no near miss"
ww_keys a
ww_wait_for_row 18 "Added to dictionary"
[[ ! -e $personal ]] || ww_fail "the personal list was written before the save"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "fixed.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "fixed.txt saved" test -s "$WW_WORK/fixed.txt"
cmp "$WW_WORK/fixed.txt" <(printf 'The later one\r\nThe Zorbly one\r\n') ||
  ww_fail "the saved letter differs"
cmp "$personal" <(printf 'Zorbly\n') || ww_fail "the personal list is not the added word"
ww_quit_from_edit_menu

echo "== the next run knows the added word"
to_correction_screen -- letter.txt
ww_wait_for_row 11 "Word 1 of 1"
ww_keys n
ww_wait_for_row 11 "Last word"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys q q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
listed="$(cd "$WW_WORK" && env -u XDG_DATA_HOME -u WORDWARDEN_PERSONAL HOME="$WW_DIR" "$lister" letter.txt || true)"
ww_expect_eq "$listed" "leter" "wordwarden-list with the default personal list"
: >"$WW_DIR/empty.txt"
listed="$(cd "$WW_WORK" && env -u XDG_DATA_HOME -u WORDWARDEN_PERSONAL HOME="$WW_DIR" "$lister" --personal "$WW_DIR/empty.txt" letter.txt || true)"
ww_expect_eq "$listed" "leter"$'\n'"Zorbly" "wordwarden-list with another list"

echo "== --personal names another list"
to_correction_screen -- --personal "$WW_WORK/mine.txt" letter.txt
ww_wait_for_row 11 "Word 1 of 2"
ww_keys q q q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

echo "== the PC console offers nothing and saves no word"
rm -f "$personal"
to_correction_screen -- --pc-console letter.txt
ww_keys a
ww_wait_for_row 18 "Added to dictionary"
ww_expect_eq "$(ww_row 12 | sed 's/ *$//')" "" "row 12 in the PC console"
ww_keys 1 n
ww_wait_gone "Added to dictionary"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "pc.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "pc.txt saved" test -s "$WW_WORK/pc.txt"
cmp "$WW_WORK/pc.txt" "$WW_WORK/letter.txt" || ww_fail "the PC console's save changed a word"
[[ ! -e $personal ]] || ww_fail "the PC console wrote a personal list"
ww_keys q q q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
