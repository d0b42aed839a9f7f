#!/usr/bin/env bash
# Emacs as a real client of wordwarden-list's pipe: ispell-word, flyspell-buffer and, in
# latex-mode, ispell-buffer in batch mode, with ispell-program-name set to the lister
# (emacs_ispell.el holds the checks).
# Usage: emacs_ispell.sh WORDWARDEN_LIST
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if ! command -v emacs >/dev/null; then
  echo "emacs is not installed (scripts/install-deps installs emacs-nox)"
  exit 77
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# Emacs runs an ispell program in the home folder: the master dictionary is found there.
printf 'A\r\nDOCUMENT\r\nIS\r\nOF\r\nSMALL\r\nTHE\r\nTHIS\r\nWOLD\r\nWORDS\r\nWORLD\r\n' >"$home/DICT.DAT"
# A French dictionary in the dictionaries' UTF-8 form, named by -d.
printf "BON\r\nBR\xc3\x9bL\xc3\x89""E\r\nCAF\xc3\x89\r\nCR\xc3\x88ME\r\nEST\r\nET\r\nL'\r\nLA\r\nLE\r\nTR\xc3\x88S\r\n\xc3\x89T\xc3\x89\r\n" \
  >"$home/FR.DAT"
if ! LC_ALL=C.UTF-8 HOME="$home" WW_LIST="$list" timeout 120 emacs --batch -Q -l "$here/emacs_ispell.el" \
  >"$home/log" 2>&1; then
  cat "$home/log"
  exit 1
fi
grep '^ok: ' "$home/log"
