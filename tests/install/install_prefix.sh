#!/usr/bin/env bash
# cmake --install at a prefix of its own, then the installed tree checked from outside.
# Usage: install_prefix.sh BUILD_DIR VERSION
set -uo pipefail
build="$(readlink -f "$1")" version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/some where/else"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
bash "$(dirname "$0")/installed_checks.sh" "$prefix" "$version" "$build"
