#!/usr/bin/env bash
# A user saves under an empty name while standard output is the terminal Wordwarden draws on:
# the document shows in the working window between the rules as glyphs, scrolling there, and
# none of its control sequences acts on the terminal. Redirected, the bytes go out unchanged,
# a Tab typed into the correction among them.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

pane() { ww_tmux display-message -p -t ww "#{$1}"; }

printf 'CAT\r\nLINE\r\nSAT\r\n' >"$WW_WORK/DICT.DAT"
{
  printf 'Teh cat sat\r\n'
  for i in $(seq 1 30); do printf 'line %s\r\n' "$i"; done
  printf 'title \e]2;PWNED\a mouse \e[?1000h screen \e[?1049l end\r\n'
} >"$WW_WORK/letter.txt"

# Runs to the correction loop of letter.txt, corrects Teh to the text given and saves under an
# empty name.
save_to_standard_output() {
  local correction=$1
  shift
  start_at_main_menu "$@"
  open_correction_of_letter "Teh cat sat"
  ww_type "$correction"
  ww_keys Enter
  ww_wait_for_row 17 "Changed to   : ${correction:0:1}"
  ww_keys s
  ww_wait_for_row 14 "Save as :"
  ww_keys Enter
}

echo "== standard output is the terminal"
save_to_standard_output The
frame_top=$(ww_row 1)
ww_wait_for_row 21 "line 30"  # its last line end leaves the window's last row empty
ww_expect_eq "$(ww_row 3)" "line 12" "the document scrolled inside the window"
ww_expect_eq "$(ww_row 1)" "$frame_top" "the frame's title row"
ww_expect_eq "$(ww_style 2 1)" "blank bg=4" "the upper rule"
ww_expect_eq "$(ww_style 24 1)" "blank bg=4" "the lower rule"
[[ $(pane pane_title) != *PWNED* ]] || ww_fail "the document set the window title"
ww_expect_eq "$(pane alternate_on)" 1 "still on the program's screen"
ww_expect_eq "$(pane mouse_standard_flag)" 0 "mouse reporting"
ww_row_has 22 "title ←]2;PWNED mouse ←[?1000h screen ←[?1049l end" ||
  ww_fail "the control bytes are not shown as glyphs (the bell rings)"
# What the terminal shows is what the program holds: a full repaint changes nothing.
before=$(ww_screen)
ww_resize 81 25
ww_resize 80 25
sleep 0.3
ww_expect_eq "$(ww_screen)" "$before" "the screen after a repaint"
quit_from_correction_loop

echo "== standard output redirected, a Tab in the correction"
save_to_standard_output $'T\the' -- ">$WW_DIR/out.txt"
ww_wait_gone "Save as :"
quit_from_correction_loop
{
  printf 'T\the cat sat\r\n'
  sed -n '2,$p' "$WW_WORK/letter.txt"
} | cmp - "$WW_DIR/out.txt" || ww_fail "the redirected document differs"
echo "PASS"
