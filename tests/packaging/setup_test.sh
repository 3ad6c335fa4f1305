#!/usr/bin/env bash
# scripts/setup.sh with stand-ins for dpkg-query, id and sudo: which packages each script
# asks for, and what happens as root, with sudo, and with neither.
# Usage: tests/packaging/setup_test.sh SCRIPTS_DIR
set -euo pipefail
setup=$(realpath "$1")/setup.sh
fail() { echo "FAIL: $*" >&2; exit 1; }
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
mkdir "$stubs/bin"
for tool in grep env; do ln -s "$(command -v $tool)" "$stubs/bin/$tool"; done
# Every package counts as installed but those named in $MISSING ("*": none is).
cat >"$stubs/bin/dpkg-query" <<'STUB'
#!/bin/bash
p=${!#}
[ "$MISSING" = "*" ] || [[ " $MISSING " == *" $p "* ]] || echo 'install ok installed'
STUB
cat >"$stubs/bin/id" <<'STUB'
#!/bin/bash
echo "$UID_SEEN"
STUB
# Records what it would run instead of running it.
cat >"$stubs/sudo" <<'STUB'
#!/bin/bash
echo "sudo $*" >>"$LOG"
STUB
cat >"$stubs/bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$LOG"
STUB
chmod +x "$stubs/bin/"* "$stubs/sudo"

# run GROUP UID SUDO(yes|no) MISSING: sets status, out, err and log.
run() {
  local path=$stubs/bin
  [ "$3" = yes ] && path=$path:$stubs/sudo-dir
  mkdir -p "$stubs/sudo-dir" && ln -sf "$stubs/sudo" "$stubs/sudo-dir/sudo"
  : >"$stubs/log"
  status=0
  env -i PATH="$path" UID_SEEN="$2" MISSING="$4" LOG="$stubs/log" \
    "$BASH" "$setup" "$1" >"$stubs/out" 2>"$stubs/err" || status=$?
  out=$(cat "$stubs/out") err=$(cat "$stubs/err") log=$(cat "$stubs/log")
}
install='apt-get install -y --no-install-recommends'

# Neither root nor sudo: the exact line to run as root on standard output, status 1.
run run 1000 no "qt6-wayland fonts-ipafont-gothic"
[ "$status" -eq 1 ] || fail "no root, no sudo: status $status"
[ "$out" = "apt-get update && $install fonts-ipafont-gothic qt6-wayland" ] || fail "no root, no sudo: printed [$out]"
[[ "$err" == *"as root"* ]] || fail "no root, no sudo: says [$err]"
[ -z "$log" ] || fail "no root, no sudo: ran [$log]"

# Root: apt-get itself; a user with sudo: apt-get through sudo.
run test 0 yes "lintian"
[ "$status" -eq 0 ] && [ "$log" = "apt-get update"$'\n'"$install lintian" ] \
  || fail "as root: status $status, ran [$log]"
run test 1000 yes "lintian"
[ "$status" -eq 0 ] && [ "$log" = "sudo apt-get update"$'\n'"sudo env DEBIAN_FRONTEND=noninteractive $install lintian" ] \
  || fail "with sudo: status $status, ran [$log]"

# Nothing missing: nothing asked, nothing said.
run test 1000 no ""
[ "$status" -eq 0 ] && [ -z "$out$err$log" ] || fail "all installed: status $status [$out$err$log]"
run "" 0 no ""
[ "$status" -eq 2 ] || fail "no group named: status $status"

# What each script asks for with nothing installed: running needs no test tool, and each
# larger group holds the smaller one.
list() { run "$1" 1000 no "*"; sed 's/.*--no-install-recommends //' <<<"$out" | tr ' ' '\n' | sort; }
list run >"$stubs/run"
list package >"$stubs/package"
list test >"$stubs/test"
for p in g++ cmake qt6-base-dev qt6-svg-dev libflint-dev libflint-arb-dev libgmp-dev nlohmann-json3-dev fonts-ipafont-gothic qt6-translations-l10n qt6-wayland; do
  grep -qxF "$p" "$stubs/run" || fail "run lacks $p"
done
for p in libgtest-dev googletest lintian clang xvfb xdotool appstream dpkg-dev; do
  grep -qxF "$p" "$stubs/run" && fail "run asks for $p, which only tests or packaging need"
  grep -qxF "$p" "$stubs/test" || fail "test lacks $p"
done
[ -z "$(comm -23 "$stubs/run" "$stubs/package")" ] || fail "package lacks some of run"
[ -z "$(comm -23 "$stubs/package" "$stubs/test")" ] || fail "test lacks some of package"
echo "setup: all cases pass"
