#!/usr/bin/env bash
# NO_COLOR set to any value but the empty one shows the screen as on a terminal without
# colours, so the labels drawn blue on blue (the menus, the correction screen's command bar)
# are underlined and readable. An empty NO_COLOR, and the PC console, keep the colours.
source "$(dirname "$0")/harness.sh"

printf 'THE\r\n' >"$WW_WORK/DICT.DAT"
printf 'Teh end\r\n' >"$WW_WORK/letter.txt"

# setting | the look of a menu label's letter | of the command bar's
cases=(
  "NO_COLOR=1||fg=default bg=default underline|fg=default bg=default underline"
  "NO_COLOR=yes||fg=default bg=default underline|fg=default bg=default underline"
  "NO_COLOR=||blank bg=4|blank bg=4"
  "NO_COLOR=1|--pc-console|blank bg=4|blank bg=4"
)
for case in "${cases[@]}"; do
  IFS='|' read -r setting option menu bar <<<"$case"
  echo "== $setting $option"
  ww_start_shell
  ww_run "$setting" -- $option letter.txt
  ww_wait_for_row 10 "Edit  -  Change misspelled words"
  ww_expect_eq "$(ww_style 12 22)" "$menu" "the look of Show's label"
  ww_keys e
  ww_wait_for_row 4 "Teh end"
  if [[ $bar == *underline ]]; then ww_wait_for_row 20 "Save changes"; fi
  ww_expect_eq "$(ww_style 20 10)" "$bar" "the look of the command bar"
  ww_quit_from_edit_menu
done
echo "PASS"
