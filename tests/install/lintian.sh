#!/usr/bin/env bash
# Debian's package checker on the package CPack makes of this build: no error and no warning.
# Its information lines are shown, for a reader to judge, without failing.
# Usage: lintian.sh BUILD_DIR
set -uo pipefail
build="$(readlink -f "$1")"
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/install-deps installs it)"
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >cpack.log 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$(ls "$scratch"/package/wordwarden_*.deb)"
report="$(lintian --display-info --fail-on error,warning "$deb" 2>&1)"
status=$?
echo "$report"
# Exit 1: lintian could not run; 2: it found errors or warnings.
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian exited $status, on errors or warnings or for want of running"
  exit 1
fi
echo "lintian: no error and no warning"
