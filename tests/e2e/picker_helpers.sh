# shellcheck shell=bash
# The file picker as the user sees it in the program's own runs: a box from column 7 to 74 and
# row 5 to 15, the directory and mask in its top frame, the information line on row 6 and five
# columns of entry cells from column 8 on rows 7..14. Sourced after harness.sh.

PICKER_FOOTER=" Press [ESC] to quit"

# Waits for the picker to show DIR (ending with "/") with MASK in its title.
picker_wait_for() {
  ww_wait_for_row 5 "Directory $1$2 "
  ww_wait_for_row 15 "$PICKER_FOOTER"
}

# The number of the entry whose cell shows NAME (its first 12 bytes), or 0.
picker_entry_of() {
  local name=${1:0:12} row column text cell
  for ((row = 7; row <= 14; row++)); do
    text=$(ww_row "$row")
    for ((column = 0; column < 5; column++)); do
      cell=${text:$((8 + 13 * column)):12}
      cell=${cell%"${cell##*[! ]}"}
      if [[ $cell == "$name" ]]; then
        echo $(((row - 7) * 5 + column + 1))
        return
      fi
    done
  done
  echo 0
}

# Moves the highlight from entry FROM onto NAME with the arrow keys and waits until the
# information line tells of it.
picker_move_to() {
  local from=$1 name=$2 to key=Right
  to=$(picker_entry_of "$name")
  ((to > 0)) || ww_fail "no entry [$name] in the picker"
  local steps=$((to - from))
  if ((steps < 0)); then
    key=Left
    steps=$((-steps))
  fi
  for ((; steps > 0; steps--)); do ww_keys "$key"; done
  ww_wait_for_row 6 "$name"
}

# The same, then Enter.
picker_choose() {
  picker_move_to "$1" "$2"
  ww_keys Enter
}

# Starts Wordwarden in a fresh 80x25 shell and waits for the main menu.
start_at_main_menu() {
  ww_start_shell
  ww_run "$@"
  ww_wait_for_row 8 "Wordwarden   Ver .90"
  ww_keys x
  ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
}

# From the main menu: letter.txt scanned with the master dictionary, its first unknown word shown
# with the context given on row 4, and the correction prompt open for it.
open_correction_of_letter() {
  ww_keys s
  picker_wait_for "$WW_WORK/" "*.*"
  picker_choose 2 letter.txt
  ww_wait_for_row 10 "Edit  -  Change misspelled words"
  ww_keys e
  ww_wait_for_row 4 "$1"
  ww_keys c
  ww_wait_for_row 15 "Correction?  :"
}

# From the correction loop: back to the edit menu, the main menu, and out with exit code 0.
quit_from_correction_loop() {
  ww_quit_from_edit_menu
}
