#!/usr/bin/env bash
# Neovim's built-in LSP client with wordwarden-lsp on a Markdown letter: the diagnostics name
# exactly the unknown words outside code, and the first quick fix corrects the buffer.
# Usage: neovim_lsp.sh WORDWARDEN_LSP SCRIPT.lua
set -euo pipefail
server="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
script="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
if ! command -v nvim >/dev/null; then
  echo "nvim is not installed (scripts/install-deps installs neovim)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'A\r\nAND\r\nCAT\r\nCODE\r\nHELLO\r\nHELP\r\nLETTER\r\nMAT\r\nON\r\nSAT\r\nSOME\r\nTHE\r\n' >DICT.DAT
printf '# Letter\n\n\xf0\x9f\x98\x80 Teh cat sat on the mat.\n\n```sh\nzzq wrold\n```\n\nSome `wrold` code and helo.\n' >letter.md
export WW_LSP_SERVER="$server" HOME="$work" XDG_DATA_HOME="$work/data"
status=0
timeout 60 nvim --headless --clean -c "luafile $script" letter.md </dev/null >nvim.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "Neovim ended with $status:"; cat nvim.log
  exit 1
fi
cat nvim.log
