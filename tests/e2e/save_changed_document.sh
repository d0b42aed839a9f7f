#!/usr/bin/env bash
# Another program rewrites a long document in place while the user corrects it. On the PC
# console a save that needs the file's bytes past the 64000 it loaded says so and writes
# nothing, under a new name and under the document's own; left alone, the same save keeps the
# whole tail. Linux text holds the whole document, so its save writes what was checked.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/picker_helpers.sh"

temporaries() { find "$WW_WORK" -name '.*.save-*'; }
refused="Not saved: the document changed on disk since it was loaded. Press a key"

printf 'LINE\r\nNEW\r\nOLD\r\nTHE\r\n' >"$WW_DIR/DICT.DAT"
# A letter of 112005 bytes, one word every 16 bytes after the unknown first one.
letter_of() {
  printf 'Teh\r\n'
  for ((i = 1; i <= 7000; i++)); do printf '%s %010d\r\n' "$1" "$i"; done
}
letter_of old >"$WW_DIR/old.txt"
letter_of new >"$WW_DIR/new.txt"

# From the main menu to "Changed to   : The", the first word corrected.
correct_letter() {
  open_correction_of_letter "Teh"
  ww_type "The"
  ww_keys Enter
  ww_wait_for_row 17 "Changed to   : The"
}

save_as() {
  ww_keys s
  ww_wait_for_row 14 "Save as :"
  ww_type "$1"
  ww_keys Enter
}

for mode in --pc-console ""; do
  echo "== rewritten in place (${mode:-Linux text})"
  rm -f "$WW_WORK"/*
  cp "$WW_DIR/DICT.DAT" "$WW_DIR/old.txt" "$WW_WORK/"
  mv "$WW_WORK/old.txt" "$WW_WORK/letter.txt"
  start_at_main_menu -- $mode
  correct_letter
  cat "$WW_DIR/new.txt" >"$WW_WORK/letter.txt"
  if [[ -n $mode ]]; then
    for name in out.txt letter.txt; do
      save_as "$name"
      ww_wait_for_row 14 "$refused"
      ww_keys x
      ww_wait_gone "Not saved"
    done
    [[ ! -e $WW_WORK/out.txt ]] || ww_fail "out.txt was made"
  else
    save_as out.txt
    ww_wait_gone "Save as :"
    ww_until "out.txt saved" test -s "$WW_WORK/out.txt"
    cmp "$WW_WORK/out.txt" <(sed '1s/^Teh/The/' "$WW_DIR/old.txt") ||
      ww_fail "the saved letter is not the corrected one that was checked"
  fi
  cmp "$WW_WORK/letter.txt" "$WW_DIR/new.txt" || ww_fail "the rewritten letter was changed"
  ww_expect_eq "$(temporaries)" "" "temporary files left"
  ww_wait_for_row 17 "Changed to   : The"
  quit_from_correction_loop

  echo "== left alone (${mode:-Linux text})"
  cp "$WW_DIR/old.txt" "$WW_WORK/letter.txt"
  start_at_main_menu -- $mode
  correct_letter
  save_as out.txt
  ww_wait_gone "Save as :"
  ww_until "out.txt saved" test -s "$WW_WORK/out.txt"
  cmp "$WW_WORK/out.txt" <(sed '1s/^Teh/The/' "$WW_DIR/old.txt") ||
    ww_fail "the saved letter is not the corrected old one"
  quit_from_correction_loop
done
echo "PASS"
