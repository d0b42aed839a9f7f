#!/usr/bin/env bash
# Saves cut short from outside: a file-size limit makes the save fail with its reason and the
# program go on; an ending signal during a save removes the temporary copy, which nobody else
# could read while it was there; a document another program empties meanwhile is saved whole.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

pane() { ww_tmux display-message -p -t ww "#{$1}"; }
temporaries() { find "$WW_WORK" -name '.out.txt.save-*'; }

printf 'THE\r\n' >"$WW_WORK/DICT.DAT"

# A document of SIZE bytes whose first word is unknown; the rest reads as zero bytes.
make_letter() {
  printf 'Teh\r\n' >"$WW_WORK/letter.txt"
  truncate -s "$1" "$WW_WORK/letter.txt"
}

# From the main menu to "Changed to   : The", the first word corrected.
correct_letter() {
  open_correction_of_letter "Teh"
  ww_type "The"
  ww_keys Enter
  ww_wait_for_row 17 "Changed to   : The"
}

save_as_out() {
  ww_keys s
  ww_wait_for_row 14 "Save as :"
  ww_type "out.txt"
  ww_keys Enter
}

# From the main menu to "Save as : out.txt" and Enter.
save_letter_as_out() {
  correct_letter
  save_as_out
}

echo "== a file-size limit"
make_letter 200000
start_at_main_menu
prlimit --pid "$(ww_pid)" --fsize=50000
save_letter_as_out
ww_wait_for_row 14 "Not saved: file too large. Press a key"
ww_expect_eq "$(temporaries)" "" "temporary files left"
[[ ! -e $WW_WORK/out.txt ]] || ww_fail "out.txt was made"
ww_keys x
ww_wait_gone "Not saved"
ww_wait_for_row 17 "Changed to   : The"
quit_from_correction_loop

# The save is held still while its temporary copy is there, then the signal comes.
for signal in TERM HUP INT; do
  echo "== SIG$signal during a save"
  make_letter 1G  # sparse: it takes no room, and its save takes long
  start_at_main_menu
  save_letter_as_out
  WW_TIMEOUT=5 ww_until "the temporary copy" test -n "$(temporaries)"
  kill -s STOP "$(ww_pid)"
  temporary=$(temporaries)
  [[ -n $temporary ]] || ww_fail "the save ended before it could be held"
  ww_expect_eq "$(stat -c %a "$temporary")" 600 "the temporary copy's permissions"
  kill -s "$signal" "$(ww_pid)"
  kill -s CONT "$(ww_pid)"
  ww_wait_exit >/dev/null
  ww_expect_eq "$(temporaries)" "" "temporary files left after SIG$signal"
  ww_expect_eq "$(pane alternate_on)" 0 "back on the normal screen"
done
# Another program empties or shortens the document after it was loaded: the save still
# writes every loaded byte with its correction.
for change in ': >' 'truncate -s 3'; do
  echo "== the document changed by another program ($change)"
  rm -f "$WW_WORK/out.txt"
  printf 'Teh the\r\nthe end\r\n' >"$WW_WORK/letter.txt"
  printf 'END\r\nTHE\r\n' >"$WW_WORK/DICT.DAT"
  start_at_main_menu
  correct_letter
  eval "$change \"\$WW_WORK/letter.txt\""
  save_as_out
  ww_wait_for_row 17 "Changed to   : The"
  ww_until "out.txt saved" test -s "$WW_WORK/out.txt"
  ww_expect_eq "$(od -An -c "$WW_WORK/out.txt" | tr -s ' ')" \
    "$(printf 'The the\r\nthe end\r\n' | od -An -c | tr -s ' ')" "the saved bytes"
  quit_from_correction_loop
done
echo "PASS"
