#!/usr/bin/env bash
# A user checks a document against a dictionary of their own, chosen in the dictionary picker
# with the mouse, then shows the document: twenty lines, a pause, the rest, a pause, and the
# edit menu again.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

for line in $(seq -w 1 25); do printf 'hello wrld %s\r\n' "$line"; done >"$WW_WORK/notes.txt"
printf 'HELLO\r\nZZZ\r\n' >"$WW_WORK/mine.dat"
printf 'ZZZ\r\n' >"$WW_WORK/AAA.DAT"
printf 'ZZZ\r\n' >"$WW_WORK/zzz.Dat"

# The terminal's pointer, moved by SGR motion reports; a step needs 5 columns to the right, 3
# to the left, 1 row up or 3 rows down from where the picker puts it back each time.
pointer_column=40 pointer_row=12
pointer_to() {
  pointer_column=$1 pointer_row=$2
  ww_mouse 35 "$pointer_column" "$pointer_row"
}
click_left() {
  ww_mouse 0 "$pointer_column" "$pointer_row" M
  ww_mouse 0 "$pointer_column" "$pointer_row" m
}

start_at_main_menu
ww_keys u
picker_wait_for "$WW_WORK/" "*.*"
picker_choose 2 notes.txt
ww_wait_for_row 22 "Select the dictionary to scan with"
picker_wait_for "$WW_WORK/" "*.DAT"
# Only the three dictionaries are listed, ".." among none of them, the highlight on entry 2.
for name in mine.dat AAA.DAT zzz.Dat; do
  (($(picker_entry_of "$name") > 0)) || ww_fail "$name is not listed"
done
(($(picker_entry_of notes.txt) == 0 && $(picker_entry_of ..) == 0)) || ww_fail "too much listed"

target=$(picker_entry_of mine.dat)
pointer_to 40 12  # where the pointer rests: no step
if ((target != 2)); then
  if ((target == 3)); then pointer_to 45 12; else pointer_to 37 12; fi
fi
ww_wait_for_row 6 "mine.dat"
click_left

ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys s
ww_wait_for_row 25 "I am patiently waiting for you to press a key"
ww_expect_eq "$(ww_row 3)" "hello wrld 01" "first line of the first page"
ww_expect_eq "$(ww_row 22)" "hello wrld 20" "last line of the first page"
[[ $(ww_style 3 7) != "$(ww_style 3 1)" ]] || ww_fail "the unknown word is not brighter"
ww_keys x
ww_wait_for "hello wrld 25"
ww_wait_for_row 25 "I am patiently waiting for you to press a key"
ww_keys x
ww_wait_for_row 12 "Show  -  Display the document on screen"  # the item used stays highlighted
ww_keys q
ww_wait_for_row 12 "User  -  Scan with a user dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
