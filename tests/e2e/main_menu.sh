#!/usr/bin/env bash
# A user moves the main menu's highlight with Down, Up, Home and End, wrapping at both ends,
# then quits: the exit message stays above their prompt and the exit code is 0. On terminals of
# 256, 8 and no colours, and with standard output redirected.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

items=(
  "Scan  -  Scan with the master dictionary"
  "User  -  Scan with a user dictionary"
  "O/S   -  Execute DOS shell"
  "Quit  -  Exit Wordwarden   Ver .90"
)
item_row() { echo $((10 + 2 * ($1 - 1))); }

# terminal | highlighted item | an item's text otherwise | quit key | redirection
cases=(
  "$WW_TERM_DEFAULT|fg=12 bg=0|blank bg=4|q|"
  "screen|fg=4 bg=0 bold|blank bg=4|Q|"
  "vt220|fg=default bg=default bold underline|fg=default bg=default underline|q|"
  "$WW_TERM_DEFAULT|fg=12 bg=0|blank bg=4|Q|>out.txt"
)

expect_highlight_on() {
  local item=$1 row
  row=$(item_row "$item")
  ww_wait_style "$row" 21 "$highlight"
  ww_expect_eq "$(ww_row_from "$row" 20 ${#items[item - 1]})" "${items[item - 1]}" \
    "highlighted item $item from column 20"
  for other in 1 2 3 4; do
    if ((other != item)); then ww_wait_style "$(item_row "$other")" 21 "$plain"; fi
  done
}

for case in "${cases[@]}"; do
  IFS='|' read -r term highlight plain quit redirection <<<"$case"
  echo "== TERM=$term ${redirection:+stdout $redirection}"
  ww_start_shell
  ww_run TERM="$term" -- $redirection
  ww_wait_for_row 8 "Wordwarden   Ver .90"
  ww_keys x  # ends the title pause
  expect_highlight_on 1
  # key | the item highlighted after it
  for step in Down:2 Down:3 Up:2 End:4 Home:1 Up:4 Down:1; do
    ww_keys "${step%:*}"
    expect_highlight_on "${step#*:}"
  done

  ww_keys "$quit"
  ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
  ww_wait_for "Now exiting"
  line=$(ww_screen | grep -n '^Now exiting' | cut -d: -f1)
  ww_wait_for_row $((line + 2)) '$'
  ww_expect_eq "$(ww_row "$line")" "Now exiting Wordwarden   Ver .90" "the exit message"
  ww_expect_eq "$(ww_row $((line + 1)))" "" "an empty line after it"
  ww_expect_eq "$(ww_row $((line + 2)))" '$' "the user's prompt below"
  if [[ -n $redirection ]]; then
    ww_expect_eq "$(wc -c <"$WW_WORK/out.txt")" 0 "nothing written to standard output"
  fi
done
# Where the cursor cannot be hidden it stands where the console cursor is: the top left of the
# window between the rules.
for term in vt100 ansi xterm-mono; do
  echo "== TERM=$term, a cursor always shown"
  start_at_main_menu TERM="$term"
  ww_keys Down
  ww_wait_for_row 12 "User  -  Scan with a user dictionary"
  ww_until "the cursor at the window's top left" \
    test "$(ww_tmux display-message -p -t ww '#{cursor_x},#{cursor_y}')" = "0,2"
  ww_keys q
  ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
done
echo "PASS"
