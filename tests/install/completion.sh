#!/usr/bin/env bash
# The bash completion: options by prefix, and file names where a program takes files, read
# from COMPREPLY as bash-completion would call the functions.
# Usage: completion.sh COMPLETION_FILE
set -uo pipefail
completion="$(readlink -f "$1")"
scratch="$(mktemp -d)" programs="$(mktemp -d)"
trap 'rm -rf "$scratch" "$programs"' EXIT
cd "$scratch" && touch letter.txt LEX.DAT notes.md
# The lister's list of dictionaries, as wordwarden-list -D prints it.
printf '#!/bin/sh\n[ "$1" = -D ] && printf "DICT DICT.DAT\\nfr /d/fr.DAT\\nen_GB /d/en_GB.DAT\\n"\n' \
  >"$programs/wordwarden-list"
chmod +x "$programs/wordwarden-list" && PATH="$programs:$PATH"
# shellcheck disable=SC1091
[ -r /usr/share/bash-completion/bash_completion ] && source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"
failures=0

# Completes LINE (the cursor at its end) and prints the candidates, sorted, on one line.
complete_line() {
  local line="$1"
  COMP_LINE="$line" COMP_POINT=${#line}
  local typed word
  read -ra typed <<<"$line"
  COMP_WORDS=()
  for word in "${typed[@]}"; do  # bash breaks words at = as well
    if [[ $word == ?*=* ]]; then COMP_WORDS+=("${word%%=*}" "=" "${word#*=}"); else COMP_WORDS+=("$word"); fi
  done
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  local function
  function="$(complete -p "${COMP_WORDS[0]}" | sed -E 's/.*-F ([^ ]+).*/\1/')"
  COMPREPLY=()
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs
}

# line | candidates wanted (sorted, blank-separated)
cases=(
  "wordwarden --p|--pc-console --personal"
  "wordwarden --|--help --mode= --pc-console --personal --version"
  "wordwarden --mode=|auto email html markdown none nroff tex text"
  "wordwarden --mode=t|tex text"
  "wordwarden-list --mode=m|markdown"
  "wordwarden-list -a --mode=h|html"
  "wordwarden-list -tH -a -|--encoding= --mode= -B -C -H -P -S -T -W -a -d -i -l -m -n -p -t -v"
  "wordwarden le|"
  "wordwarden-list --pos|--positions"
  "wordwarden-list --l|--like-screen --list-dictionaries"
  "wordwarden-list --format|--format="
  "wordwarden-list --format=g|gnu"
  "wordwarden-list -d L|LEX.DAT"
  "wordwarden-list --personal n|notes.md"
  "wordwarden-list -p |LEX.DAT letter.txt notes.md"
  "wordwarden-list le|letter.txt"
  "wordwarden-list -W |"
  "wordwarden-list -|--dictionary= --format= --help --like-screen --list-dictionaries --mode= --personal --positions --suggest --version -D -a -d -h -l -v"
  "wordwarden-list -d f|fr"
  "wordwarden-list -d |DICT LEX.DAT en_GB fr letter.txt notes.md"
  "wordwarden-list --dictionary=e|en_GB"
  "wordwarden-list -a -d e|en_GB"
  "wordwarden -d f|fr"
  "wordwarden-list --list|--list-dictionaries"
  "wordwarden-dict --language f|fr"
  "wordwarden-dict --language=pt|pt pt_BR pt_PT"
  "wordwarden-dict --l|--language="
  "wordwarden-list --format=|gnu positions words"
  "wordwarden-list --d|--dictionary="
  "wordwarden-list --dictionary=L|LEX.DAT"
  "wordwarden-list --e|"
  "wordwarden-list -a --e|--encoding="
  "wordwarden-list -l -|--encoding= --mode= -B -C -H -P -S -T -W -a -d -i -l -m -n -p -t -v"
  "wordwarden-list -aB -|--encoding= --mode= -B -C -H -P -S -T -W -a -d -i -l -m -n -p -t -v"
  "wordwarden-list -a -d L|LEX.DAT"
  "wordwarden-list -a le|"
  "wordwarden-list -- -a --e|"
  "wordwarden-dict --m|--merge"
  "wordwarden-dict --check L|LEX.DAT"
  "wordwarden-dict --merge LEX.DAT n|notes.md"
  "wordwarden-dict -|--check --help --language= --merge --version -h -o"
)
for case in "${cases[@]}"; do
  IFS='|' read -r line wanted <<<"$case"
  got="$(complete_line "$line")"
  [ "$got" = "$wanted" ] || { echo "FAIL [$line]: got '$got', wanted '$wanted'"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "completion: all cases passed"
exit $((failures > 0))
