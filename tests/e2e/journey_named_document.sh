#!/usr/bin/env bash
# A user names the document when starting: `wordwarden FILE` checks it at once against the
# master dictionary, `-d DICT FILE` against DICT, and leaving the edit menu shows the main
# menu. A document past 64000 bytes is corrected beyond them and saved byte for byte, the
# correction screen telling which word of how many it shows. A file that cannot be read is
# named on standard error, with exit code 2, before the terminal is touched.
source "$(dirname "$0")/harness.sh"

printf 'BROWN\r\nDOG\r\nFOX\r\nQUICK\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
printf 'BROWN\r\nDOG\r\nFOX\r\nQUICK\r\nTEH\r\nTHE\r\n' >"$WW_WORK/MINE.DAT"
printf 'Teh quick brwn fox\r\n' >"$WW_WORK/letter.txt"
highlighted="fg=12 bg=0"  # the menu's highlight, light blue on black

# ---- the master dictionary, at once: no title, no picker
ww_start_shell
ww_run -- letter.txt
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 4 "Teh quick brwn fox"
ww_wait_for_row 11 "Word 1 of 2"
ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "The"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : The"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "fixed.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys q
ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
ww_expect_eq "$(ww_style 10 22)" "$highlighted" "the look of Scan, the item used"
cmp "$WW_WORK/fixed.txt" <(printf 'The quick brwn fox\r\n') || ww_fail "the saved letter differs"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# ---- a dictionary of the user's: Teh is known there, so brwn is the only word
ww_start_shell
ww_run -- -d MINE.DAT letter.txt
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 1"
ww_keys n
ww_wait_for_row 11 "Last word"
ww_keys p
ww_wait_for_row 11 "First word"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys q
ww_wait_for_row 12 "User  -  Scan with a user dictionary"
ww_expect_eq "$(ww_style 12 22)" "$highlighted" "the look of User, the item used"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# ---- a dictionary by language tag, from the user's data folder (HOME is $WW_DIR): brwn is
# the one word unknown to it, where the master dictionary lacks Teh too
mkdir -p "$WW_DIR/.local/share/wordwarden"
printf 'BROWN\r\nFOX\r\nQUICK\r\nTEH\r\n' >"$WW_DIR/.local/share/wordwarden/en_GB.DAT"
ww_start_shell
ww_run -- -d en_GB letter.txt
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 1"
ww_keys q
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys q
ww_wait_for_row 12 "User  -  Scan with a user dictionary"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# ---- a document of 70427 bytes: words 2 and 3 lie past byte 64000, the last ends the file
{
  printf 'Teh quick fox\r\n'
  for ((i = 1; i <= 1100; i++)); do printf 'the quick brown fox the quick brown fox the dog%015d\r\n' "$i"; done
  printf 'the brwn dog\r\nthe lsat'
} >"$WW_WORK/long.txt"
size=$(stat -c %s "$WW_WORK/long.txt")
((size > 64000 + 1000)) || ww_fail "the long document has only $size bytes"
ww_start_shell
ww_run -- long.txt
ww_wait_for_row 10 "Edit  -  Change misspelled words"
ww_keys e
ww_wait_for_row 11 "Word 1 of 3"
ww_keys n
ww_wait_for_row 11 "Word 2 of 3"
ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "brown"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : brown"
ww_keys n
ww_wait_for_row 11 "Word 3 of 3"
ww_wait_for_row 9 "the lsat"  # the last row, which has no line end
ww_keys c
ww_wait_for_row 15 "Correction?  :"
ww_type "last!"
ww_keys Enter
ww_wait_for_row 17 "Changed to   : last!"
ww_keys n
ww_wait_for_row 11 "Last word"
ww_keys s
ww_wait_for_row 14 "Save as :"
ww_type "long-fixed.txt"
ww_keys Enter
ww_wait_gone "Save as :"
ww_until "long-fixed.txt saved" test -s "$WW_WORK/long-fixed.txt"
cmp "$WW_WORK/long-fixed.txt" <(sed -e 's/^the brwn dog/the brown dog/' -e 's/^the lsat$/the last!/' \
  "$WW_WORK/long.txt") || ww_fail "the saved long document differs"
ww_quit_from_edit_menu

# ---- files that cannot be read: the reason on standard error, exit code 2, the screen as
# the shell left it
mkdir "$WW_WORK/docs"
mkfifo "$WW_WORK/pipe"
# arguments | what standard error says
cases=(
  "missing.txt|wordwarden: missing.txt: No such file or directory"
  "docs|wordwarden: docs: Is a directory"
  "pipe|wordwarden: pipe: not a regular file"
  "-d missing.dat letter.txt|wordwarden: missing.dat: No such file or directory (looked for missing.dat, missing.dat.DAT, $WW_DIR/.local/share/wordwarden/missing.dat, *)"
  "--pc-console docs|wordwarden: docs: Is a directory"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args message <<<"$case"
  echo "== $args"
  ww_start_shell
  ww_keys "echo before-the-program" Enter
  ww_wait_for_row 2 "before-the-program"
  # shellcheck disable=SC2086
  ww_run -- $args "2>$WW_DIR/err"
  ww_expect_eq "$(ww_wait_exit)" 2 "exit code for $args"
  # A name found nowhere lists every place looked in, the installed ones last (a pattern).
  # shellcheck disable=SC2053
  [[ "$(cat "$WW_DIR/err")" == $message ]] ||
    ww_fail "standard error for $args: expected [$message], got [$(cat "$WW_DIR/err")]"
  ww_wait_for_row 2 "before-the-program"  # never cleared, no screen of the program's
  ww_screen_lacks "Wordwarden   Ver .90" || ww_fail "the screen started for $args"
  ww_expect_eq "$(ww_tmux display-message -p -t ww '#{alternate_on}')" 0 "alternate screen"
done
echo "PASS"
