#!/usr/bin/env bash
# Builds the Debian package of the two programs with CPack from a Release build in
# build-pkg (without the library's files and the Python module): the programs stripped,
# the dependencies from dpkg-shlibdeps. The package lands in build-pkg/package/
# (velquor_VERSION_ARCH.deb) and its path is the last line printed. Then the library's
# packages, libvelquor1, libvelquor-dev and python3-velquor, from a second build of the
# engine alone (packaging/library_debs.sh), in build-pkg/library/; their paths are
# printed before.
# Every time stamp in the package (the programs' resources, the files in the archive) is
# the time of the last commit, or SOURCE_DATE_EPOCH when that is set already, so the same
# commit always gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) || {
    echo "package: no commit to take the time stamps from; set SOURCE_DATE_EPOCH" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH

build=build-pkg
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# Debian's hardening flags (stack protector, fortified functions, read-only relocations,
# immediate binding), as a Debian build would add them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$CPPFLAGS $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
# A fresh build, so that the flags and the time stamps above are the ones in use (a
# generated file keeps the time stamp of the build that made it).
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELQUOR_GUI=ON \
  -DVELQUOR_INSTALL_LIBRARY=OFF -DVELQUOR_PYTHON=OFF >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && cpack -G DEB)
debs=("$build"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: expected one .deb in $build/package" >&2; exit 1; }

# The library's packages (libvelquor1, libvelquor-dev, python3-velquor) from a build of
# the engine alone for /usr, into build-pkg/library/.
rm -rf "$build-lib"
cmake -S . -B "$build-lib" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELQUOR_GUI=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DVELQUOR_INSTALL_LIBRARY=ON -DVELQUOR_PYTHON=ON >/dev/null
cmake --build "$build-lib" -j"$jobs" --target libvelquor libvelquor_static velquor_python changelog
rm -rf "$build/library"
packaging/library_debs.sh "$build-lib" "$build/library"

# The program's package last: the line callers take its path from.
echo "${debs[0]}"
