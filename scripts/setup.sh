#!/usr/bin/env bash
# Installs, from Debian's packages, everything Velquor needs to build, run and test.
# Asks apt-get only when a package is missing; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-svg-dev libgl-dev fonts-ipafont-gothic
  libgtest-dev googletest nlohmann-json3-dev jq
  xvfb xauth xdotool desktop-file-utils
  clang libclang-rt-dev
  dpkg-dev file lintian appstream groff-base man-db
)
if [ "${1:-}" = bench ]; then
  # python3-mpmath: tools/refroots/make_cases.py, run by hand to remake tests/data/certify-cases.tsv.
  packages+=(libbenchmark-dev libeigen3-dev valgrind hyperfine time python3-mpmath)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
