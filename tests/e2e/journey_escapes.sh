#!/usr/bin/env bash
# A user gives up at each picker, by Escape or by the right button: nothing is checked, the main
# menu comes back on the item used, and the next picker starts where the user started.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

mkdir "$WW_WORK/docs"
printf 'Helo\r\n' >"$WW_WORK/letter.txt"
printf 'HELLO\r\n' >"$WW_WORK/words.dat"

# Gives up at the picker on screen: key or mouse.
give_up() {
  if [[ $1 == right-button ]]; then
    ww_mouse 2 40 12 M
    ww_mouse 2 40 12 m
  else
    ww_keys Escape
  fi
}

back_at_main_menu() {  # the item highlighted, as "row text"
  ww_wait_for_row "$1" "$2"
  ww_wait_gone "Select the"
  ww_screen_lacks "Preparing the document" || ww_fail "a check ran"
}

start_at_main_menu
for way in Escape right-button; do
  echo "== $way"
  # Scan: in a subdirectory, then given up; no check.
  ww_keys s
  picker_wait_for "$WW_WORK/" "*.*"
  picker_choose 2 docs
  picker_wait_for "$WW_WORK/docs/" "*.*"
  give_up "$way"
  back_at_main_menu 10 "Scan  -  Scan with the master dictionary"

  # User, given up at the document picker: no dictionary picker. It starts where the user
  # started, not in docs.
  ww_keys u
  picker_wait_for "$WW_WORK/" "*.*"
  give_up "$way"
  back_at_main_menu 12 "User  -  Scan with a user dictionary"

  # User, given up at the dictionary picker.
  ww_keys u
  picker_wait_for "$WW_WORK/" "*.*"
  picker_choose 2 letter.txt
  ww_wait_for_row 22 "Select the dictionary to scan with"
  picker_wait_for "$WW_WORK/" "*.DAT"
  give_up "$way"
  back_at_main_menu 12 "User  -  Scan with a user dictionary"
done
ww_keys q
ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
echo "PASS"
