#!/usr/bin/env bash
# A user starts Wordwarden: the title screen, its pause, then the frame around the main menu,
# on a colour terminal and on one without colours.
source "$(dirname "$0")/harness.sh"

title="Wordwarden   Ver .90"
blue_band="blank bg=4"  # NormalAttr: blue on blue, shown as a blank blue band
grey="blank bg=0"      # the cleared screen: light grey on black

# A centred text starts at column (80 - length) div 2 and the cells around it are plain.
expect_centred_text() {
  local row=$1 text
  text=$(ww_row "$row")
  local trimmed="${text#"${text%%[! ]*}"}"
  [[ -n $trimmed ]] || ww_fail "row $row is empty"
  ww_expect_eq "$((${#text} - ${#trimmed} + 1))" "$(((80 - ${#trimmed}) / 2))" \
    "start column of [$trimmed] on row $row"
}

expect_band() {  # row first last style: cells first and last have the style, their neighbours not
  local row=$1 first=$2 last=$3 style=$4
  for column in "$first" "$last"; do
    ww_expect_eq "$(ww_style "$row" "$column")" "$style" "style at row $row column $column"
  done
  if ((first > 1)); then
    [[ $(ww_style "$row" $((first - 1))) != "$style" ]] || ww_fail "band on row $row starts early"
  fi
  if ((last < 80)); then
    [[ $(ww_style "$row" $((last + 1))) != "$style" ]] || ww_fail "band on row $row runs on"
  fi
}

# ---- colour: the title waits out its pause by itself
ww_start_shell
ww_run
ww_wait_for_row 8 "$title"
ww_expect_eq "$(ww_row_from 8 30 20)" "$title" "title on row 8 from column 30"
ww_expect_eq "$(ww_style 8 30)" "fg=11 bg=1" "title in yellow on red"
expect_band 11 25 54 "$blue_band"  # "An Interactive Dictionary from", 30 characters
ww_expect_eq "$(ww_row 11 | tr -d ' ')" "" "NormalAttr text shows as a blank band"

ww_wait_style 25 15 "$blue_band"  # the pause has ended: the frame is drawn
ww_expect_eq "$(ww_row_from 1 30 20)" "$title" "frame title on row 1"
ww_expect_eq "$(ww_style 1 30)" "fg=11 bg=1" "frame title style"
expect_band 2 1 80 "$blue_band"
expect_band 24 1 80 "$blue_band"
expect_band 25 15 63 "$blue_band"  # the status line, 49 characters
ww_expect_eq "$(ww_style 3 1)" "$grey" "the working window between the rules"
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"

# ---- no colours: every text readable; a key during the pause ends it and is consumed
ww_start_shell
ww_run TERM=vt220
ww_wait_for_row 8 "$title"
ww_expect_eq "$(ww_row_from 11 25 30)" "An Interactive Dictionary from" "row 11"
for row in 8 11 12 15 16; do expect_centred_text "$row"; done
ww_expect_eq "$(ww_style 8 30)" "fg=default bg=default bold" "AccentAttr shows bright"
ww_expect_eq "$(ww_style 11 25)" "fg=default bg=default underline" "NormalAttr shows underlined"
ww_keys Down
ww_wait_for_row 2 "────────────────────────────────────────────────────────────────────────────────"
ww_expect_eq "$(ww_row 24)" "$(ww_row 2)" "row 24 is the same rule as row 2"
ww_expect_eq "$(ww_style 2 1)" "fg=default bg=default underline" "the rule is underlined"
expect_centred_text 25
expect_band 25 15 63 "blank bg=default underline"  # the status line's outer blanks
ww_expect_eq "$(ww_style 10 20)" "fg=default bg=default bold underline" "Scan is highlighted"
ww_expect_eq "$(ww_style 12 21)" "fg=default bg=default underline" "the Down key was consumed"

# ---- a locale without UTF-8: ASCII stand-ins for the glyphs
ww_start_shell
ww_run TERM=vt220 LC_ALL=C
ww_wait_for_row 8 "$title"
ww_keys x
ww_wait_for_row 2 "$(printf '%*s' 80 '' | tr ' ' -)"
ww_expect_eq "$(ww_row 24)" "$(ww_row 2)" "row 24 is the same rule as row 2"
echo "PASS"
