#!/usr/bin/env bash
# A Linux user's document: UTF-8 text with LF line ends, under a UTF-8 name. The context and
# Show give each line from column 1 and each character one cell; a correction typed with an
# accent is saved as UTF-8, under a UTF-8 name typed at "Save as : "; the picker shows the
# names a character a cell, a long one cut at a character. With WORDWARDEN_CONSOLE=pc the
# same document shows as the PC console shows it: code page 437 glyphs and a staircase.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

long="résumé-de-l’été-2026.txt"
line1="The naive café serves résumé “quotes” don’t"
printf '%s\nsecond line here\nthird line\n' "$line1" >"$WW_WORK/$long"
printf '%s\r\n' CAF DON HERE LINE QUOTES R SECOND SERVES SUM T THE THIRD ZZZ >"$WW_WORK/DICT.DAT"

# Chooses the document by the first twelve cells its name shows in.
choose_document() {
  ww_keys s
  picker_wait_for "$WW_WORK/" "*.*"
  picker_choose 2 "$1"
  ww_wait_for_row 10 "Edit  -  Change misspelled words"
}

start_at_main_menu
choose_document "${long:0:12}"
ww_keys e
ww_wait_for_row 5 "second line here"
ww_expect_eq "$(ww_row 4)" "$line1" "the context's first line"
ww_expect_eq "$(ww_row 6)" "third line" "the context's third line"
ww_expect_eq "$(ww_row_from 4 31 6)" "quotes" "the columns after UTF-8 characters"
ww_wait_style 4 5 "fg=15 bg=0"      # naive, the unknown word, bright
ww_wait_style 4 11 "fg=7 bg=0"       # café at normal intensity

ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "naïï"
ww_keys BSpace                  # takes the second ï whole
ww_type "ve"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : naïve"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "café.txt"
ww_wait_for_row 14 "Save as : café.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"

printf 'The naïve café serves résumé “quotes” don’t\nsecond line here\nthird line\n' \
  >"$WW_DIR/expected.txt"
cmp "$WW_WORK/café.txt" "$WW_DIR/expected.txt" || ww_fail "café.txt is not the corrected UTF-8"

ww_keys s                       # Show
ww_wait_for_row 4 "second line here"
ww_expect_eq "$(ww_row 3)" "$line1" "Show's first line"
ww_expect_eq "$(ww_row 5)" "third line" "Show's third line"
ww_keys k
ww_wait_for_row 12 "Show  -  Display the document on screen"
ww_keys q
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"

ww_keys s
picker_wait_for "$WW_WORK/" "*.*"
entry=$(picker_entry_of "café.txt")
((entry > 0)) || ww_fail "café.txt is not in the picker"
entry=$(picker_entry_of "${long:0:12}")
((entry > 0)) || ww_fail "the long name's first twelve characters are not shown"
row=$((7 + (entry - 1) / 5)) column=$((8 + 13 * ((entry - 1) % 5)))
ww_expect_eq "$(ww_row_from "$row" "$column" 14)" " ${long:0:12}»" "the long name's cell"
ww_keys Escape
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# The PC console: the rows as the program has always shown them.
start_at_main_menu WORDWARDEN_CONSOLE=pc
choose_document "r├⌐sum├⌐-de-"
ww_keys e
ww_wait_for_row 5 "second line here"
ww_expect_eq "$(ww_row 4)" "The naive caf├⌐ serves r├⌐sum├⌐ ΓÇ£quotesΓÇ¥ donΓÇÖt" "PC context row 4"
ww_expect_eq "$(ww_row 5)" "$(printf '%52s' '')second line here" "PC context row 5"
ww_expect_eq "$(ww_row 6)" "$(printf '%68s' '')third line" "PC context row 6"
quit_from_correction_loop
echo "PASS"
