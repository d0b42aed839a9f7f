#!/usr/bin/env bash
# Checks an installed tree as a user meets it, from a folder outside the build tree and, where
# the system allows a private mount, with the build tree hidden under an empty folder: every
# file in its place, the programs finding their own master dictionary, the manual pages read
# through man, the completion loading.
# Usage: installed_checks.sh PREFIX VERSION BUILD_DIR   (sourced by install_prefix.sh, package.sh)
set -uo pipefail
prefix="$1" version="$2" build="$3"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

here="$(mktemp -d)"
trap 'rm -rf "$here"' EXIT
cd "$here" || exit 1

# Runs a command with the build tree out of reach when a private mount namespace can be had.
if unshare -m true 2>/dev/null; then
  hidden() { unshare -m sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$build" "$@"; }
else
  echo "note: no private mount here; the build tree stays visible"
  hidden() { "$@"; }
fi

for file in bin/wordwarden bin/wordwarden-list bin/wordwarden-dict share/wordwarden/DICT.DAT \
  share/man/man1/wordwarden.1.gz share/man/man1/wordwarden-list.1.gz \
  share/man/man1/wordwarden-dict.1.gz share/man/man5/wordwarden-dict.5.gz \
  share/bash-completion/completions/wordwarden share/bash-completion/completions/wordwarden-list \
  share/bash-completion/completions/wordwarden-dict share/doc/wordwarden/README.md \
  share/doc/wordwarden/copyright share/doc/wordwarden/changelog.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done

[ "$(hidden "$prefix/bin/wordwarden" --version)" = "wordwarden $version" ] || fail "wordwarden --version"
help="$(hidden "$prefix/bin/wordwarden" --help)"
own="$(readlink -f "$prefix")/share/wordwarden/DICT.DAT"
grep -qxF "  $own" <<<"$help" || fail "the help does not name $own"
grep -qF "$build" <<<"$help" && fail "an installed program looks in the build tree"

printf 'The quick brown fox jumpz over the lazy dog.\r\n' >letter.txt
out="$(hidden "$prefix/bin/wordwarden-list" letter.txt)"
status=$?
[ "$status" = 1 ] && [ "$out" = "jumpz" ] || fail "wordwarden-list gave exit $status and '$out'"

# Its own dictionary is the one used: one that knows only JUMPZ changes the answer.
cp "$prefix/share/wordwarden/DICT.DAT" master.copy
echo jumpz >words.txt
hidden "$prefix/bin/wordwarden-dict" words.txt "$prefix/share/wordwarden/DICT.DAT" 2>/dev/null ||
  fail "wordwarden-dict cannot write the dictionary"
out="$(hidden "$prefix/bin/wordwarden-list" letter.txt)"
grep -qx brown <<<"$out" && ! grep -qx jumpz <<<"$out" ||
  fail "wordwarden-list did not use its own DICT.DAT: '$out'"
# Without it, the tool reports the dictionary, unless this machine has one at another place.
rm "$prefix/share/wordwarden/DICT.DAT"
elsewhere=false
while read -r place; do
  [ "$place" != "$own" ] && [ -e "$place" ] && elsewhere=true
done < <(sed -n 's|^  \(/.*DICT\.DAT\)$|\1|p' <<<"$help")
if [ "$elsewhere" = false ]; then
  err="$(hidden "$prefix/bin/wordwarden-list" letter.txt 2>&1 >/dev/null)"
  status=$?
  [ "$status" = 2 ] && grep -q DICT.DAT <<<"$err" || fail "no dictionary: exit $status, '$err'"
fi
cp master.copy "$prefix/share/wordwarden/DICT.DAT"

for page in 1:wordwarden 1:wordwarden-list 1:wordwarden-dict 5:wordwarden-dict; do
  text="$(MANWIDTH=80 man --warnings -M "$prefix/share/man" "${page%%:*}" "${page#*:}" 2>&1)"
  grep -q "^NAME" <<<"$text" && ! grep -qi warning <<<"$text" ||
    fail "man ${page%%:*} ${page#*:}: $(head -3 <<<"$text")"
done

for program in wordwarden wordwarden-list wordwarden-dict; do
  bash -c 'source "$1" && complete -p "$2" >/dev/null' _ \
    "$prefix/share/bash-completion/completions/$program" "$program" || fail "completion of $program"
done

[ "$failures" -eq 0 ] && echo "installed tree at $prefix: all checks passed"
exit $((failures > 0))
