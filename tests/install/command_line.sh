#!/usr/bin/env bash
# The real program's command line: help, version, wrong options and files that cannot be read
# print and exit without a terminal (no controlling terminal, TERM=dumb), on the right stream
# with the right status.
# Usage: command_line.sh WORDWARDEN VERSION
set -uo pipefail
program="$(readlink -f "$1")" version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0

# args | status | stdout holds | stderr holds (an empty field: that stream is empty)
cases=(
  "--help|0|Usage: wordwarden [OPTION]...|"
  "-h|0|--pc-console|"
  "--version|0|wordwarden $version|"
  "--pc-console --version|0|wordwarden $version|"
  "--bogus|2||unrecognized option '--bogus'"
  "-x|2||Usage: wordwarden"
  "letter.txt|2||wordwarden: letter.txt: No such file or directory"
  ".|2||wordwarden: .: Is a directory"
  "--pc-console /dev/null|2||wordwarden: /dev/null: not a regular file"
  "-d missing.dat .|2||wordwarden: .: Is a directory"
  "a.txt b.txt|2||checks one document at a time: 'b.txt'"
  "-d MINE.DAT|2||-d needs a document to check"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args status out err <<<"$case"
  # shellcheck disable=SC2086
  TERM=dumb setsid -w "$program" $args </dev/null >out 2>err
  got=$?
  check() {  # name, wanted text, file
    if [ -z "$2" ]; then
      [ -s "$3" ] && { echo "FAIL [$args]: $1 not empty: $(cat "$3")"; failures=$((failures + 1)); }
    else
      grep -qF -- "$2" "$3" || { echo "FAIL [$args]: $1 lacks '$2': $(cat "$3")"; failures=$((failures + 1)); }
    fi
  }
  [ "$got" = "$status" ] || { echo "FAIL [$args]: exit $got, wanted $status"; failures=$((failures + 1)); }
  check stdout "$out" out
  check stderr "$err" err
  if grep -q $'\e' out err; then echo "FAIL [$args]: terminal control sent"; failures=$((failures + 1)); fi
done

# The version line is the whole output.
[ "$("$program" --version)" = "wordwarden $version" ] || { echo "FAIL: --version has more lines"; failures=$((failures + 1)); }
# The help names where the master dictionary is looked for, starting with the current directory.
"$program" --help >out
grep -qx "  DICT.DAT in the current directory" out || { echo "FAIL: help lacks the current directory"; failures=$((failures + 1)); }
grep -qx "  $(dirname "$(readlink -f "$program")")/DICT.DAT" out ||
  { echo "FAIL: help of a build-tree program lacks the build's DICT.DAT"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "command line: all cases passed"
exit $((failures > 0))
