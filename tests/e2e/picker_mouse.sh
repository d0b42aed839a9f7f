#!/usr/bin/env bash
# The picker's mouse as a terminal reports it: one click is one choice, however long the
# button stays down before its release comes, and a pointer move that arrives with a key in
# one read acts before the key.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

printf 'ONE\r\nSIX\r\n' >"$WW_WORK/DICT.DAT"

# One click where the pointer is (the middle), as a terminal sends it: the release 80 ms after.
click() {
  ww_mouse 0 40 13 M
  sleep 0.08
  ww_mouse 0 40 13 m
}

# ---- a click on a directory that can be entered enters it and no more
mkdir -p "$WW_WORK/docs"
printf 'Teh\r\n' >"$WW_WORK/docs/letter.txt"
start_at_main_menu
ww_keys s
picker_wait_for "$WW_WORK/" "*.*"
picker_move_to 2 docs
click
picker_wait_for "$WW_WORK/docs/" "*.*"
sleep 0.5
ww_row_has 22 "Select the document to scan" || ww_fail "the click chose a file inside docs"
ww_wait_for_row 6 "letter.txt"

# ---- a click on a directory that cannot be entered leaves the picker working
mkdir "$WW_WORK/docs/gone"
ww_keys Left Enter  # the page read again, with gone on it
picker_wait_for "$WW_WORK/" "*.*"
picker_move_to 2 docs
ww_keys Enter
picker_wait_for "$WW_WORK/docs/" "*.*"
picker_move_to 2 gone
rmdir "$WW_WORK/docs/gone"
click
sleep 0.5
ww_keys Escape
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"

# ---- a move down and Enter in one read: the move first, so Enter chooses the entry below
mkdir "$WW_WORK/many"
for name in f1 f2 f3 f4 f5 f6 f7 f8; do printf 'Teh %s\r\n' "$name" >"$WW_WORK/many/$name.txt"; done
ww_keys s
picker_wait_for "$WW_WORK/" "*.*"
picker_choose 2 many
picker_wait_for "$WW_WORK/many/" "*.*"
below=$(ww_row 8)
below=${below:21:12}  # entry 7, under the highlighted entry 2
below=${below%.txt*}
ww_mouse 35 40 13 M  # the pointer's first report only tells where it is
sleep 0.3
ww_type $'\e[<35;40;16M\r'
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 4 "Teh $below"
quit_from_correction_loop
echo "PASS"
