#!/usr/bin/env bash
# The Debian package: built by CPack from this build, its control fields read, unpacked with
# dpkg -x into a scratch root and checked there from outside.
# Usage: package.sh BUILD_DIR VERSION
set -uo pipefail
build="$(readlink -f "$1")" version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >cpack.log 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$(ls "$scratch"/package/wordwarden_*.deb)"
failures=0
[ "$(dpkg-deb -f "$deb" Package)" = wordwarden ] || { echo "FAIL: Package field"; failures=1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: Version field"; failures=1; }
# Computed from the programs' libraries, not written by hand.
dpkg-deb -f "$deb" Depends | grep -q 'libncursesw6' || { echo "FAIL: Depends lacks ncurses"; failures=1; }
contents="$(dpkg-deb -c "$deb")"
grep -q ' \./usr/bin/wordwarden$' <<<"$contents" || { echo "FAIL: not under /usr"; failures=1; }
dpkg -x "$deb" "$scratch/root" || { echo "FAIL: dpkg -x"; exit 1; }
bash "$(dirname "$0")/installed_checks.sh" "$scratch/root/usr" "$version" "$build" || failures=1
exit "$failures"
