#!/usr/bin/env bash
# Vim's quickfix list filled by the README's two lines: makeprg running the lister with
# --format=gnu --suggest, and the errorformat that reads its lines.
# Usage: vim_quickfix.sh WORDWARDEN_LIST
set -euo pipefail
list="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if ! command -v vim >/dev/null; then
  echo "vim is not installed"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'HELLO\r\nTHE\r\nWORLD\r\n' >DICT.DAT
printf 'The wrold\nhelo the world\n' >letter.txt
timeout 60 vim -Nu NONE -i NONE -es \
  -c "set makeprg=$list\\ --format=gnu\\ --suggest\\ %" \
  -c 'set errorformat=%f:%l:%c:\ %m' \
  -c 'silent make' -c 'redir! > quickfix.txt' -c 'silent clist' -c 'redir END' -c 'qa!' \
  letter.txt </dev/null >/dev/null 2>&1 || true
expected=$'\n 1 letter.txt:1 col 5: wrold: world\n 2 letter.txt:2 col 1: helo: hello'
if [ "$(cat quickfix.txt)" != "$expected" ]; then
  echo "quickfix list:"; cat quickfix.txt; echo; echo "expected:$expected"
  exit 1
fi
echo "ok: the quickfix list holds each unknown word with its near misses"
