#!/usr/bin/env bash
# Emacs's eglot with wordwarden-lsp on a text buffer, in batch: flymake's diagnostics cover
# exactly the unknown words, and the preferred code action corrects the buffer.
# Usage: emacs_eglot.sh WORDWARDEN_LSP SCRIPT.el
set -euo pipefail
server="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
script="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
if ! command -v emacs >/dev/null; then
  echo "emacs is not installed (scripts/install-deps installs emacs-nox)"
  exit 77
fi
if ! emacs -Q --batch --eval "(progn (setq package-directory-list '(\"/usr/share/emacs/site-lisp/elpa\")) (package-initialize) (require 'eglot))" >/dev/null 2>&1; then
  echo "eglot is not installed (scripts/install-deps installs elpa-eglot)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'A\r\nAND\r\nCAT\r\nHELLO\r\nMAT\r\nON\r\nSAT\r\nSOME\r\nTHE\r\nWORDS\r\n' >DICT.DAT
printf 'Teh cat sat on the mat.\n\nSome words and helo.\n' >letter.txt
export WW_LSP_SERVER="$server" HOME="$work" XDG_DATA_HOME="$work/data"
status=0
timeout 60 emacs -Q --batch -l "$script" letter.txt </dev/null >emacs.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "Emacs ended with $status:"; cat emacs.log
  exit 1
fi
grep '^ok:' emacs.log
