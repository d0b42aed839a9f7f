#!/usr/bin/env bash
# The manual pages render through man without a warning, and each names every long option
# its program's --help lists (when that program has a --help).
# Usage: man_pages.sh MAN_SOURCE_DIR PROGRAM_DIR
set -uo pipefail
pages="$1" programs="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in wordwarden.1 wordwarden-list.1 wordwarden-dict.1 wordwarden-dict.5; do
  file="$pages/$page"
  [ -f "$file" ] || { fail "$page missing"; continue; }
  text="$(MANWIDTH=80 man --warnings -l "$file" 2>"$scratch/warnings")"
  warnings="$(cat "$scratch/warnings")"
  [ -z "$warnings" ] || fail "$page: $warnings"
  sections=(NAME DESCRIPTION "SEE ALSO")
  [ "${page##*.}" = 1 ] && sections+=(SYNOPSIS OPTIONS "EXIT STATUS")
  for section in "${sections[@]}"; do
    grep -qx "$section" <<<"$text" || fail "$page has no $section"
  done
done

for program in wordwarden wordwarden-list wordwarden-dict; do
  help="$("$programs/$program" --help 2>/dev/null)" || continue
  text="$(MANWIDTH=200 man -l "$pages/$program.1" 2>/dev/null)"
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$program.1 lacks $option, which --help lists"
  done
done

# The pipe mode's offsets as the page gives them: where the first word of a line stands.
printf 'A\r\n' >"$scratch/ONE.DAT"
answer="$(printf 'qqq\n' | "$programs/wordwarden-list" -a -d "$scratch/ONE.DAT" | sed -n 2p)"
first="$(awk '$1 == "#" { print $3 }' <<<"$answer")"
text="$(MANWIDTH=200 man -l "$pages/wordwarden-list.1" 2>/dev/null)"
grep -qE "Offsets +count +from +$first[ ,]" <<<"$text" ||
  fail "wordwarden-list.1 does not say offsets count from $first (the pipe answered '$answer')"

[ "$failures" -eq 0 ] && echo "manual pages: all passed"
exit $((failures > 0))
