#!/usr/bin/env bash
# Every include under src/ against the floors: a folder names only itself and the folders below
# it (the engine's lexicon stands on the engine), features use each other one way only (check uses correct), and only the shell starts the
# terminal backend. Usage: floor_includes.sh SRC
set -uo pipefail
src="$(readlink -f "$1")"
failures=0

platform="platform/pc platform/posix"
below_features="$platform markup engine engine/lexicon screen"
declare -A allowed=(
  [platform/pc]="platform/pc"
  [platform/posix]="$platform"
  [platform/terminal]="$platform platform/terminal"
  [markup]="markup"
  [engine]="$platform markup engine"
  [engine/lexicon]="$platform markup engine engine/lexicon"
  [screen]="$platform screen"
  [picker]="$below_features picker"
  [correct]="$below_features correct"
  [check]="$below_features correct check"
  [tools]="$below_features tools"
  [lsp]="$below_features tools lsp"
  [shell]="$below_features platform/terminal picker correct check tools shell"
)
generated="version.h"

while IFS= read -r file; do
  folder="$(dirname "${file#"$src"/}")"
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "$file: the folder $folder stands on no floor"
    failures=$((failures + 1))
    continue
  fi
  while IFS= read -r header; do
    named="$(dirname "$header")"
    if [[ "$named" == . ]]; then
      [[ " $generated " == *" $header "* ]] && continue
    elif [[ " ${allowed[$folder]} " == *" $named "* ]]; then
      continue
    fi
    echo "$file: $folder may not include $header"
    failures=$((failures + 1))
  done < <(sed -n 's/^#include "\(.*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp')

echo "$failures forbidden includes"
[[ $failures -eq 0 ]]
