#!/usr/bin/env bash
# The README's promise, tried as a new user meets it: on a fresh Debian 12 (minbase, made
# by debootstrap from Debian's own packages, nothing else installed), from a clean clone
# of the commit under test,
#   1. scripts/run.sh installs what it needs, builds and starts the program, which is
#      still running 10 s after it started and ends when told to (SIGTERM);
#   2. scripts/package.sh leaves a .deb;
# and in a second fresh system
#   3. apt-get install ./velquor_*.deb alone gives a velquor-solve that prints the
#      README's first example exactly,
#   4. and a velquor that comes up offscreen;
# and in a third fresh system
#   5. the library's packages (libvelquor1, libvelquor-dev, python3-velquor) install,
#      the README's C example builds against them with pkg-config and its C++ example
#      with CMake, both run, and python3 imports the module.
# A failing step is named, with the last lines of its log.
#
# With --windows it checks the Windows release instead, from nothing: in one fresh system
# scripts/windows.sh installs its packages, builds its libraries into a new cache, builds
# and packs both programs and passes its tests under Wine; the zip and the installer must
# be there. It takes about as long as the libraries take to build (12 minutes on 8 cores,
# half an hour on 2), so it is run by hand before a release, not by scripts/test.sh.
#
# Usage: tests/packaging/check_fresh_debian.sh [--windows]   (as root)
# The base system is made once and kept as a tarball in VELQUOR_FRESH_CACHE
# (/var/cache/velquor-fresh by default), beside the packages apt downloaded, so later
# runs only unpack it; delete the folder to start from Debian's mirror again.
# VELQUOR_FRESH_MIRROR names the mirror (http://deb.debian.org/debian by default).
# With uncommitted changes the clone is given the work tree as it is (untracked files
# included), so a change can be tried before it is committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_tree=$PWD
me="fresh-system check"
windows=0
case "${1:-}" in
  "") ;;
  --windows) windows=1; me="fresh-system check of the Windows release" ;;
  *) echo "usage: tests/packaging/check_fresh_debian.sh [--windows]" >&2; exit 2 ;;
esac

# One line and a failure where the check cannot run: it must never pass unseen.
[ "$(id -u)" -eq 0 ] || { echo "$me: needs root (to make a Debian system with debootstrap and chroot into it); not run" >&2; exit 1; }
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null || { echo "$me: $tool is not installed (scripts/setup.sh test installs it); not run" >&2; exit 1; }
done

cache=${VELQUOR_FRESH_CACHE:-/var/cache/velquor-fresh}
mirror=${VELQUOR_FRESH_MIRROR:-http://deb.debian.org/debian}
base=$cache/bookworm-minbase.tar.gz
archives=$cache/archives
mkdir -p "$archives/partial"

work=$(mktemp -d /var/tmp/velquor-fresh.XXXXXX)
trap 'rm -rf "$work"' EXIT
logs=$work/logs
mkdir -p "$logs"

step=""
log=""
begin() {  # begin NAME: what the next commands do, and where they write
  step=$1
  log=$logs/$(tr -c "a-zA-Z0-9.\n-" _ <<<"$step").log
  : >"$log"
  echo "-- $step"
  SECONDS=0
}
fail() {  # fail WHY
  echo "$me: step '$step' failed: $*" >&2
  if [ -s "$log" ]; then
    echo "$me: the last lines of its log ($log):" >&2
    tail -n 40 "$log" | sed 's/^/  | /' >&2
  fi
  trap - EXIT  # the logs stay for a closer look
  echo "$me: everything is kept in $work" >&2
  exit 1
}
done_step() { echo "   ($SECONDS s)"; }

# A new system: the base tarball unpacked into a folder of its own.
new_system() {  # new_system DIR
  mkdir -p "$1"
  tar -xzf "$base" -C "$1"
  cp /etc/resolv.conf "$1/etc/resolv.conf"
}

# Runs a bash script as root inside a system, in mount and process namespaces of its own:
# nothing it mounts or starts outlives it. Apt's downloaded packages are shared between
# runs, which saves the downloads and changes nothing of what is installed.
in_system() {  # in_system DIR SCRIPT
  unshare --mount --pid --fork --kill-child --mount-proc="$1/proc" \
    bash -c 'mount --bind "$1" "$2/var/cache/apt/archives" &&
             mount -t tmpfs tmpfs "$2/dev/shm" &&
             exec chroot "$2" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
               PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
               /bin/bash -c "$3"' _ "$archives" "$1" "$2"
}

# A process that is still running 10 s after the program started, and that then ends
# within 10 s of SIGTERM, by it or with status 0. Run inside a system; the command execs
# the program in the end (scripts/run.sh does, after building it), and the check starts
# its 10 s when the process has become PROGRAM.
comes_up='
set -u
program=$1; shift
"$@" &
pid=$!
limit=$((SECONDS + 3600))
until [ "$(readlink /proc/$pid/exe 2>/dev/null)" = "$program" ]; do
  kill -0 $pid 2>/dev/null || { wait $pid; echo "COMES-UP: ended with status $? before $program started"; exit 1; }
  [ $SECONDS -lt $limit ] || { kill -KILL $pid; echo "COMES-UP: $program not started within an hour"; exit 1; }
  sleep 0.5
done
echo "COMES-UP: $program started"
sleep 10
if ! kill -0 $pid 2>/dev/null; then
  wait $pid; echo "COMES-UP: $program ended by itself with status $? within 10 s"; exit 1
fi
kill -TERM $pid
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  kill -KILL $pid; echo "COMES-UP: $program did not end within 10 s of SIGTERM"; exit 1
fi
wait $pid && status=0 || status=$?
case $status in
  0|143) echo "COMES-UP: $program ran 10 s and ended on SIGTERM (status $status)" ;;
  *) echo "COMES-UP: $program ended with status $status on SIGTERM"; exit 1 ;;
esac
'

begin "base system"
if [ -f "$base" ]; then
  echo "   from $base"
else
  echo "   debootstrap --variant=minbase bookworm from $mirror, kept as $base"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$log" 2>&1 \
    || fail "debootstrap could not make a Debian 12 system from $mirror"
  tar -czf "$base.part" -C "$work/base" . >>"$log" 2>&1 || fail "could not write $base"
  mv "$base.part" "$base"
  rm -rf "$work/base"
fi
done_step

begin "clean clone"
one=$work/first
new_system "$one"
clone=$one/root/velquor
git clone --quiet --no-local --no-hardlinks "$source_tree" "$clone" >"$log" 2>&1 || fail "git clone"
git -C "$clone" checkout --quiet --detach "$(git rev-parse HEAD)" >>"$log" 2>&1 || fail "git checkout"
if [ -n "$(git status --porcelain)" ]; then
  echo "   uncommitted changes: the clone of $(git rev-parse --short HEAD) gets the work tree as it is"
  GIT_INDEX_FILE=$work/index git read-tree HEAD
  GIT_INDEX_FILE=$work/index git add --all
  tree=$(GIT_INDEX_FILE=$work/index git write-tree)
  find "$clone" -mindepth 1 -maxdepth 1 ! -name .git -exec rm -rf {} +
  git archive "$tree" | tar -x -C "$clone"
else
  echo "   $(git rev-parse --short HEAD)"
fi
done_step

if [ "$windows" -eq 1 ]; then
  begin "scripts/windows.sh"
  # Its cache goes to the fresh system's own ~/.cache: nothing is reused from this machine
  # but the packages apt downloaded before.
  in_system "$one" 'cd /root/velquor && scripts/windows.sh' >"$log" 2>&1 || fail "scripts/windows.sh exited with $?"
  for made in "velquor-*-win64.zip" "velquor-*-setup.exe"; do
    compgen -G "$clone/build-windows/$made" >/dev/null || fail "no build-windows/$made"
  done
  sed 's/^/   /' "$clone/build-windows/times.txt"
  done_step
  echo "-- $me passed"
  exit 0
fi

begin "scripts/run.sh"
printf '%s' "$comes_up" >"$one/root/comes-up.sh"
in_system "$one" 'cd /root/velquor && bash /root/comes-up.sh /root/velquor/build-run/app/velquor \
  env QT_QPA_PLATFORM=offscreen scripts/run.sh' >"$log" 2>&1 \
  || fail "$(grep '^COMES-UP:' "$log" | tail -n 1 | cut -c11- || true)"
grep '^COMES-UP:' "$log" | tail -n 1 | cut -c11- | sed 's/^/   /'
done_step

begin "scripts/package.sh"
in_system "$one" 'cd /root/velquor && scripts/package.sh' >"$log" 2>&1 || fail "scripts/package.sh exited with $?"
deb=$clone/$(tail -n 1 "$log")
[ -f "$deb" ] && [[ $deb == *.deb ]] || fail "no .deb at the path it printed last"
echo "   $(basename "$deb")"
done_step

begin "apt-get install of the package"
two=$work/second
new_system "$two"
cp "$deb" "$two/root/"
in_system "$two" "cd /root && apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(basename "$deb")" \
  >"$log" 2>&1 || fail "apt-get install exited with $?"
done_step

begin "the README's first example"
# The first command of the README's examples and the lines that follow it, up to the next.
example=$(awk '/^```console$/ { on = 1; next } on && /^\$ / { if (n++) exit; sub(/^\$ /, ""); print; next }
               on { print }' README.md)
command=$(head -n 1 <<<"$example")
want=$(tail -n +2 <<<"$example")
[ -n "$command" ] && [ -n "$want" ] || fail "no example found in README.md"
printf '%s\n' "$command" >"$two/root/example.sh"
in_system "$two" 'cd /root && bash example.sh' >"$log" 2>"$logs/example.stderr" \
  || { cat "$logs/example.stderr" >>"$log"; fail "'$command' exited with $?"; }
[ "$(cat "$log")" = "$want" ] || fail "'$command' printed [$(cat "$log")], the README says [$want]"
echo "   $command"
done_step

begin "the installed program"
printf '%s' "$comes_up" >"$two/root/comes-up.sh"
in_system "$two" 'bash /root/comes-up.sh /usr/bin/velquor env QT_QPA_PLATFORM=offscreen /usr/bin/velquor' \
  >"$log" 2>&1 || fail "$(grep '^COMES-UP:' "$log" | tail -n 1 | cut -c11- || true)"
grep '^COMES-UP:' "$log" | tail -n 1 | cut -c11- | sed 's/^/   /'
done_step

begin "the library's packages"
# In a third fresh system: the three packages and the compilers, then the README's C
# example built with pkg-config, its C++ example with CMake's find_package, both run, and
# the Python module imported.
three=$work/third
new_system "$three"
libraries=("$(dirname "$(dirname "$deb")")"/library/*.deb)
[ ${#libraries[@]} -eq 3 ] || fail "expected three library packages beside the program's, found ${#libraries[@]}"
cp -r "${libraries[@]}" "$clone/examples/solve.c" "$clone/examples/cpp" "$three/root/"
names=$(for l in "${libraries[@]}"; do printf './%s ' "$(basename "$l")"; done)
in_system "$three" "cd /root && apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $names gcc g++ make cmake pkgconf" \
  >"$log" 2>&1 || fail "apt-get install of the library's packages exited with $?"
in_system "$three" 'cd /root && cc solve.c $(pkg-config --cflags --libs velquor) -o solve && ./solve' >"$log" 2>&1 \
  || fail "the C example did not build or run"
grep -qxF '0.10000000000000001+0i  bound 5.55e-18  multiplicity 1  exact 1/10' "$log" \
  || fail "the C example printed [$(cat "$log")]"
in_system "$three" 'cd /root && cmake -S cpp -B cpp-build >/dev/null && cmake --build cpp-build >/dev/null && cpp-build/solve' \
  >"$log" 2>&1 || fail "the C++ example did not build with CMake or run"
grep -qxF '(1,0) multiplicity 2' "$log" || fail "the C++ example printed [$(cat "$log")]"
in_system "$three" 'cd /root && python3 -c "import velquor; print(velquor.solve([1, -3, 2]))"' >"$log" 2>&1 \
  || fail "python3 could not import velquor"
[ "$(cat "$log")" = "[1. 2.]" ] || fail "python3 -c 'import velquor ...' printed [$(cat "$log")]"
echo "   libvelquor1, libvelquor-dev, python3-velquor: the C example (pkg-config), the C++ example (CMake) and the module work"
done_step

echo "-- $me passed"
