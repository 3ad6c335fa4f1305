#!/usr/bin/env bash
# Checks the library's Debian packages: names, control fields, exact file lists, lintian
# (no error, no warning), and the packages at work from an extraction: the README's C
# example built against them with pkg-config and run, the Python module imported.
# Usage: tests/packaging/check_library_debs.sh DIR VERSION SOURCE_DIR
#   DIR holds libvelquor1_*.deb, libvelquor-dev_*.deb and python3-velquor_*.deb.
set -euo pipefail
dir=$1
version=$2
source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
release=$(echo "$version" | cut -d. -f1-3)
lib=$dir/libvelquor1_${version}_${arch}.deb
dev=$dir/libvelquor-dev_${version}_${arch}.deb
py=$dir/python3-velquor_${version}_${arch}.deb
for deb in "$lib" "$dev" "$py"; do [ -f "$deb" ] || fail "no $deb"; done

field() { dpkg-deb --field "$1" "$2"; }
depends() { field "$1" Depends | tr ',' '\n' | awk '{print $1}'; }
echo "-- control fields"
[ "$(field "$lib" Section)" = libs ] || fail "libvelquor1 Section: $(field "$lib" Section)"
for package in libc6 libstdc++6 libflint17 libflint-arb2 libgmp10; do
  depends "$lib" | grep -qxF "$package" || fail "libvelquor1 Depends lacks $package: $(field "$lib" Depends)"
done
[ "$(field "$dev" Depends | cut -d, -f1)" = "libvelquor1 (= $version)" ] || fail "libvelquor-dev Depends: $(field "$dev" Depends)"
for package in python3 python3-numpy libflint17; do
  depends "$py" | grep -qxF "$package" || fail "python3-velquor Depends lacks $package: $(field "$py" Depends)"
done

echo "-- file lists"
list() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | LC_ALL=C sort; }
doc() { printf './usr/share/doc/%s/changelog.gz\n./usr/share/doc/%s/copyright\n' "$1" "$1"; }
diff <(list "$lib") <({ printf './usr/lib/%s/libvelquor.so.1\n./usr/lib/%s/libvelquor.so.%s\n' \
  "$multiarch" "$multiarch" "$release"; doc libvelquor1; } | LC_ALL=C sort) || fail "libvelquor1 file list"
diff <(list "$dev") <({ for f in include/velquor/velquor.h include/velquor/velquor.hpp \
  "lib/$multiarch/libvelquor.a" "lib/$multiarch/libvelquor.so" "lib/$multiarch/pkgconfig/velquor.pc" \
  "lib/$multiarch/cmake/Velquor/VelquorConfig.cmake" "lib/$multiarch/cmake/Velquor/VelquorConfigVersion.cmake" \
  "lib/$multiarch/cmake/Velquor/VelquorTargets.cmake" "lib/$multiarch/cmake/Velquor/VelquorTargets-release.cmake"; do
  echo "./usr/$f"; done; doc libvelquor-dev; } | LC_ALL=C sort) || fail "libvelquor-dev file list"
diff <(list "$py" | sed 's/_velquor\..*\.so$/_velquor.so/') <({ for f in __init__.py __init__.pyi dask.py dask.pyi \
  py.typed _velquor.so; do echo "./usr/lib/python3/dist-packages/velquor/$f"; done; doc python3-velquor; } |
  LC_ALL=C sort) || fail "python3-velquor file list"

echo "-- lintian"
lintian --display-info --fail-on error,warning "$lib" "$dev" "$py" 2> >(grep -v 'running with root privileges' >&2) \
  || fail "lintian found errors or warnings"

echo "-- the packages at work from an extraction"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "$lib" "$dev" "$py"; do dpkg-deb -x "$deb" "$root"; done
cc -std=c99 -Wall -Werror -o "$root/solve" "$source/examples/solve.c" \
  $(PKG_CONFIG_PATH=$root/usr/lib/$multiarch/pkgconfig pkg-config --cflags --libs velquor)
out=$(LD_LIBRARY_PATH=$root/usr/lib/$multiarch "$root/solve" | head -n 2 | tail -n 1)
[ "$out" = "0.10000000000000001+0i  bound 5.55e-18  multiplicity 1  exact 1/10" ] || fail "C example printed [$out]"
out=$(cd "$root" && PYTHONPATH=$root/usr/lib/python3/dist-packages /usr/bin/python3 -c \
  'import velquor; print(velquor.solve([1, -3, 2]))')
[ "$out" = "[1. 2.]" ] || fail "python3 -c 'import velquor ...' printed [$out]"
echo "-- the library's packages are good"
