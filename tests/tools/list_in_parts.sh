#!/usr/bin/env bash
# wordwarden-list on real prose (the licences and manuals Debian installs, repeated to 1 MB and
# 20 MB): in parts on several threads, byte for byte what one thread prints, in every output
# form and with suggestions.
# Usage: list_in_parts.sh WORDWARDEN_LIST MASTER_DICTIONARY
set -euo pipefail
trap 'echo "FAIL: line $LINENO exited with $?"' ERR
list="$1"
dictionary="$2"
sources=$(find /usr/share/common-licenses /usr/share/doc/debian-policy -maxdepth 1 -type f \
  \( -name '*.txt.gz' -o ! -name '*.*' \) 2>/dev/null | sort || true)
[ -n "$sources" ] || { echo "no Debian prose installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in $sources; do
  case "$f" in *.gz) zcat "$f" ;; *) cat "$f" ;; esac
done >"$work/prose.txt"
repeat() {  # bytes of prose.txt, whole lines, repeated to at least $1 bytes
  while [ "$(stat -c %s "$work/doc.txt" 2>/dev/null || echo 0)" -lt "$1" ]; do
    cat "$work/prose.txt" >>"$work/doc.txt"
  done
}
failed=0
for size in 1000000 20000000; do
  repeat "$size"
  for form in "" --positions --format=gnu --suggest "--format=gnu --suggest"; do
    for locale in C C.UTF-8; do
      # shellcheck disable=SC2086
      LC_ALL=$locale "$list" -d "$dictionary" -j1 $form "$work/doc.txt" >"$work/one" || [ $? -eq 1 ]
      for jobs in 2 7; do
        # shellcheck disable=SC2086
        LC_ALL=$locale "$list" -d "$dictionary" -j$jobs $form "$work/doc.txt" >"$work/many" ||
          [ $? -eq 1 ]
        if ! cmp -s "$work/one" "$work/many"; then
          echo "FAIL: $(stat -c %s "$work/doc.txt") bytes, -j$jobs $form, LC_ALL=$locale"
          failed=1
        fi
      done
      # Standard input, read as a pipe.
      # shellcheck disable=SC2086
      cat "$work/doc.txt" | LC_ALL=$locale "$list" -d "$dictionary" $form >"$work/many" ||
        [ $? -eq 1 ]
      # shellcheck disable=SC2086
      LC_ALL=$locale "$list" -d "$dictionary" -j1 $form <"$work/doc.txt" >"$work/one" ||
        [ $? -eq 1 ]
      cmp -s "$work/one" "$work/many" || { echo "FAIL: piped, $form, LC_ALL=$locale"; failed=1; }
    done
  done
  [ -s "$work/one" ] || { echo "FAIL: no unknown word listed"; failed=1; }
done
exit $failed
