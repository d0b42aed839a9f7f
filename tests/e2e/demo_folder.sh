#!/usr/bin/env bash
# The demo folder as scripts/run-demo readies it at every start: the samples and the master
# dictionary the first time; afterwards a sample the user saved over stays, and only a missing
# sample comes back.
set -euo pipefail
binary=$(realpath "${1:?usage: $0 path/to/wordwarden}")
top="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/ww-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$top/scripts/prepare-demo" "$work/demo" "$(dirname "$binary")"
for sample in letter.txt letters/NOTE.TXT; do
  cmp "$top/share/demo/$sample" "$work/demo/$sample" || fail "$sample not readied"
done
cmp "$(dirname "$binary")/DICT.DAT" "$work/demo/DICT.DAT" || fail "no master dictionary"

printf 'The user saved this.\r\n' >"$work/demo/letter.txt"
printf 'Another document.\r\n' >"$work/demo/mine.txt"
rm "$work/demo/letters/NOTE.TXT"
"$top/scripts/prepare-demo" "$work/demo" "$(dirname "$binary")"
cmp "$work/demo/letter.txt" <(printf 'The user saved this.\r\n') || fail "the saved letter was replaced"
cmp "$work/demo/mine.txt" <(printf 'Another document.\r\n') || fail "the user's own file changed"
cmp "$top/share/demo/letters/NOTE.TXT" "$work/demo/letters/NOTE.TXT" || fail "a missing sample stays missing"
echo "PASS"
