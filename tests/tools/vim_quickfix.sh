#!/usr/bin/env bash
# Vim's quickfix list filled by the README's two lines: makeprg running the lister with
# --format=gnu --suggest, and the errorformat that reads its lines; each entry puts the cursor
# on its word, also after accented letters and tabs.
# Usage: vim_quickfix.sh WORDWARDEN_LIST README
set -euo pipefail
list="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
readme="$2"
if ! command -v vim >/dev/null; then
  echo "vim is not installed"
  exit 77
fi
makeprg="$(grep -m1 '^set makeprg=wordwarden-list' "$readme")"
errorformat="$(grep -m1 '^set errorformat=' "$readme")"
[ -n "$makeprg" ] && [ -n "$errorformat" ] || { echo "the README has no Vim lines"; exit 1; }
makeprg="set makeprg=${list// /\\ }${makeprg#set makeprg=wordwarden-list}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'HELLO\r\nTHE\r\nWORLD\r\n' >DICT.DAT
printf 'The wrold\nhelo the world\ncaf\xc3\xa9 wrold\n\tthe helo\n' >letter.txt
# Each entry: its text, then its line and what stands from the cursor on.
LC_ALL=C.UTF-8 timeout 60 vim -Nu NONE -i NONE -es -c "$makeprg" -c "$errorformat" \
  -c 'silent make' -c 'let entries = []' \
  -c 'for n in range(1, len(getqflist())) | exe "silent cc" n |
        call add(entries, getqflist()[n - 1].text . " @ " . line(".") . " " .
                          strpart(getline("."), col(".") - 1)) | endfor' \
  -c 'call writefile(entries, "quickfix.txt")' -c 'qa!' letter.txt </dev/null >/dev/null 2>&1 || true
expected=$'wrold: world @ 1 wrold\nhelo: hello @ 2 helo the world\ncaf\xc3\xa9 @ 3 caf\xc3\xa9 wrold'
expected+=$'\nwrold: world @ 3 wrold\nhelo: hello @ 4 helo'
if [ "$(cat quickfix.txt)" != "$expected" ]; then
  echo "quickfix entries:"; cat quickfix.txt; echo; echo "expected:$expected"
  exit 1
fi
echo "ok: each entry of the quickfix list puts the cursor on its unknown word"
