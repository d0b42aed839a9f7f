#!/usr/bin/env bash
# The picker's colours as the user sees them: on a colour terminal the red-on-grey box with
# yellow directories and a white-on-blue highlight, and on a terminal without colours the
# monochrome set (bright frame and files, plain directories, the highlight and the
# information line in reverse video). The highlight follows the arrow keys.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

mkdir "$WW_WORK/docs"
printf 'Helo\r\n' >"$WW_WORK/letter.txt"
printf 'Helo\r\n' >"$WW_WORK/notes.txt"

# terminal | frame | directory | file | highlight | information line
cases=(
  "$WW_TERM_DEFAULT|fg=1 bg=7|fg=11 bg=7|fg=0 bg=7|fg=15 bg=4|fg=15 bg=7"
  "vt220|fg=default bg=default bold|fg=default bg=default|fg=default bg=default bold|fg=default bg=default reverse|fg=default bg=default reverse"
)

name_column() { echo $((9 + 13 * (($1 - 1) % 5))); }

expect_entry_looks() {  # the highlighted entry
  local current=$1 name k look
  for name in .. docs letter.txt notes.txt; do
    k=$(picker_entry_of "$name")
    ((k > 0)) || ww_fail "$name is not listed"
    if ((k == current)); then
      look=$highlight
    elif [[ $name == .. || $name == docs ]]; then
      look=$directory
    else
      look=$file
    fi
    ww_expect_eq "$(ww_style 7 "$(name_column "$k")")" "$look" "the look of $name"
  done
}

for case in "${cases[@]}"; do
  IFS='|' read -r term frame directory file highlight info <<<"$case"
  echo "== TERM=$term"
  start_at_main_menu TERM="$term"
  ww_keys s
  picker_wait_for "$WW_WORK/" "*.*"
  for cell in 5:7 5:30 10:74 15:9; do  # corner, title, right side, footer
    ww_expect_eq "$(ww_style "${cell%:*}" "${cell#*:}")" "$frame" "the frame at $cell"
  done
  # The line's first character inside the box: its text depends on the entry it tells of.
  line=$(ww_row 6)
  inside=${line:7}
  blanks=${inside%%[! ]*}
  text_column=$((8 + ${#blanks}))
  ww_expect_eq "$(ww_style 6 "$text_column")" "$info" "the information line"
  expect_entry_looks 2
  ww_keys Right
  ww_wait_style 7 "$(name_column 3)" "$highlight"
  expect_entry_looks 3
  ww_keys Escape
  ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
  ww_keys q
  ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
done
echo "PASS"
