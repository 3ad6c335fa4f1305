#!/usr/bin/env bash
# Installs, from Debian's packages, what one of the scripts needs:
#
#   scripts/setup.sh run      building and running the program (scripts/run.sh)
#   scripts/setup.sh package  that and building the Debian package (scripts/package.sh)
#   scripts/setup.sh test     that and everything the tests use (scripts/test.sh)
#   scripts/setup.sh bench    building and running the program, and the benchmarks
#
# Asks apt-get only when a package is missing. Not run as root, it uses sudo; with neither
# root nor sudo it prints the apt-get line to run as root and exits with status 1.
set -euo pipefail

# Building: the compiler, CMake, Qt's development files (with SVG, for saving pictures),
# FLINT, Arb and GMP for the certification's exact and ball arithmetic, and the JSON
# writer of the companion's --json. Every package that a plain configure and build of
# the default targets finds is here; tests/packaging/check_fresh_debian.sh proves it on
# a fresh system.
build=(cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libgl-dev libflint-dev libflint-arb-dev libgmp-dev
       nlohmann-json3-dev)
# Running: the font the dialogs are laid out in, Qt's own texts in Japanese, and Qt's
# platform plug-in for Wayland sessions. The Debian package depends on or recommends the same.
run=(fonts-ipafont-gothic qt6-translations-l10n qt6-wayland)
# The packages: dpkg-shlibdeps finds their dependencies, file tells CPack what to strip,
# the time stamps come from the last commit, and the Python module's package is built
# with pybind11 for Debian's python3 and numpy.
package=(dpkg-dev file git pybind11-dev python3-dev python3-numpy)
# The tests: GoogleTest, jq for the companion's JSON, the Python module's build and
# tests (pybind11, numpy, pytest, Dask and its distributed scheduler), the real window
# under Xvfb, the sanitizers and fuzzers of clang, the checkers of the package, the manual
# pages, the desktop entry and the AppStream metadata, and debootstrap for the fresh
# Debian systems that the README's commands are tried in.
test=(libgtest-dev googletest jq debootstrap
      pybind11-dev python3-dev python3-numpy python3-pytest python3-dask python3-distributed
      xvfb xauth xdotool desktop-file-utils
      clang libclang-rt-dev
      lintian appstream groff-base man-db)
# The benchmarks; python3-mpmath for tools/refroots/make_cases.py and make_typed_cases.py,
# run by hand to remake tests/data/certify-cases.tsv and typed-cases.tsv.
bench=(libbenchmark-dev libeigen3-dev valgrind hyperfine time python3-mpmath)

case "${1:-}" in
  run) packages=("${build[@]}" "${run[@]}") ;;
  package) packages=("${build[@]}" "${run[@]}" "${package[@]}") ;;
  test) packages=("${build[@]}" "${run[@]}" "${package[@]}" "${test[@]}") ;;
  bench) packages=("${build[@]}" "${run[@]}" "${bench[@]}") ;;
  *)
    echo "usage: scripts/setup.sh run|package|test|bench" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: not root and no sudo here; as root, run:" >&2
  echo "apt-get update && ${install[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
