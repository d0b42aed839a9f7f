#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, apt-get and sudo: with every package
# missing and the package manager's lock held by another program, each apt-get call must wait
# for the lock rather than fail at once.
# Usage: install_deps.sh INSTALL_DEPS
set -uo pipefail
script="$(readlink -f "$1")"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'STAND_IN'
#!/bin/sh
exit 1
STAND_IN
# As apt-get does while another program holds the lock: exit 100 unless told to wait.
cat >"$fake/apt-get" <<'STAND_IN'
#!/bin/sh
echo "apt-get $*" >>"$APT_LOG"
case " $* " in
  *" -o DPkg::Lock::Timeout="[1-9]*) exit 0 ;;
esac
echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2
exit 100
STAND_IN
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake"/*
out="$(APT_LOG="$fake/log" PATH="$fake:$PATH" bash "$script" 2>&1)"
status=$?
failures=0
[ "$status" = 0 ] || { echo "FAIL: exit $status: $out"; failures=1; }
grep -q ' update ' "$fake/log" && grep -q ' install ' "$fake/log" ||
  { echo "FAIL: apt-get was not run for update and install: $(cat "$fake/log")"; failures=1; }
[ "$failures" -eq 0 ] && echo "install-deps: waits for the package manager's lock"
exit "$failures"
