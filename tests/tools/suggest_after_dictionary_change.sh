#!/usr/bin/env bash
# The real lister's suggestions follow a dictionary that another program replaced between two
# runs, at the same length (as an editor saves after changing one word): the second run makes a
# sound-alike index of its own instead of taking the first run's, and only that one is kept.
# Usage: suggest_after_dictionary_change.sh WORDWARDEN_LIST
set -euo pipefail
trap 'echo "FAIL: line $LINENO exited with $?"' ERR
list="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" LC_ALL=C.UTF-8
words() { printf '%s\r\n' "$@" >"$work/new.dat" && mv "$work/new.dat" "$work/MINE.DAT"; }
suggest() { echo "^$1" | "$list" -a -d "$work/MINE.DAT" | sed -n 2p; }

# Words of one length that sound alike, so that each run asks for the sound-alike index.
words CAT DOG NATION ZEBRA
first=$(suggest nashun)
kept_first=$(ls "$XDG_DATA_HOME/wordwarden/sound-keys")
[[ $first == "& nashun "*": nation" ]] || { echo "FAIL: before the change: $first"; exit 1; }
words CAT DOG NOTION ZEBRA  # the same length
second=$(suggest noshun)
[[ $second == "& noshun "*": notion" ]] || { echo "FAIL: after the change: $second"; exit 1; }
kept=$(ls "$XDG_DATA_HOME/wordwarden/sound-keys")
[ "$(echo "$kept" | wc -l)" -eq 1 ] || { echo "FAIL: indexes kept for one dictionary: $kept"; exit 1; }
[ "$kept" != "$kept_first" ] || { echo "FAIL: the first run's index was taken again: $kept"; exit 1; }
echo PASS
