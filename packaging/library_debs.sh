#!/usr/bin/env bash
# The library's Debian packages from a Release build configured with the library and the
# Python module: libvelquor1 (the shared library), libvelquor-dev (headers, the static
# library, velquor.pc, the CMake package) and python3-velquor (the module), each staged
# from its install component and built with dpkg-deb, the dependencies from
# dpkg-shlibdeps, every time stamp SOURCE_DATE_EPOCH, so that the same commit gives the
# same bytes. Prints the three paths, one a line.
#
#   packaging/library_debs.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "$2")
: "${SOURCE_DATE_EPOCH:?library_debs: SOURCE_DATE_EPOCH must be set}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
release=$(echo "$version" | cut -d. -f1-3)
maintainer=$(sed -n 's/^VELQUOR_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^VELQUOR_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stage PACKAGE COMPONENT...: the components installed under /usr in the package's tree,
# with its copyright and change log.
stage() {
  local package=$1 root=$work/$1
  shift
  for component in "$@"; do
    DESTDIR=$root cmake --install "$build" --prefix /usr --component "$component" >/dev/null
  done
  install -d "$root/usr/share/doc/$package" "$root/DEBIAN"
  install -m 644 "$build/packaging/copyright" "$build/packaging/changelog.gz" "$root/usr/share/doc/$package/"
}

# finish PACKAGE: control fields from the file given on standard input (Installed-Size
# added), md5sums, modes and time stamps fixed, and the .deb built.
finish() {
  local package=$1 root=$work/$1 deb
  find "$root" -type d -exec chmod 755 {} +
  find "$root" -type f ! -path "$root/DEBIAN/*" -exec chmod 644 {} +
  {
    cat
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)"
  } >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
  chmod 644 "$root"/DEBIAN/*
  find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  deb=$out/${package}_${version}_${arch}.deb
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
  echo "$deb"
}

# Dependencies of the binaries in a tree, as dpkg-shlibdeps finds them (the package's own
# library through the shlibs file beside it).
shlibdeps() {
  local root=$1
  shift
  (cd "$work" && mkdir -p debian && touch debian/control &&
    dpkg-shlibdeps -O -S"$root" -l"$work/libvelquor1/usr/lib/$multiarch" "$@" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
}

mkdir -p "$out"

# libvelquor1: the shared library, stripped, with its shlibs file and ldconfig trigger.
stage libvelquor1 library
lib=$work/libvelquor1/usr/lib/$multiarch
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib/libvelquor.so.$release"
echo "libvelquor 1 libvelquor1 (>= $release)" >"$work/libvelquor1/DEBIAN/shlibs"
echo "activate-noawait ldconfig" >"$work/libvelquor1/DEBIAN/triggers"
depends=$(shlibdeps "$work/libvelquor1" "$lib/libvelquor.so.$release")
finish libvelquor1 <<EOF
Package: libvelquor1
Source: velquor
Version: $version
Architecture: $arch
Maintainer: $maintainer
Depends: $depends
Section: libs
Priority: optional
Multi-Arch: same
Homepage: $homepage
Description: certified roots of polynomial equations of degree up to four
 libvelquor solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 with complex
 coefficients and gives every root as the correctly rounded root of the
 equation as given, with its exact multiplicity and a bound that holds.
 Coefficients may be doubles, taken exactly, or decimal texts, read as the
 numbers they write; batches are solved on several threads.
 .
 This package holds the shared library.
EOF

# libvelquor-dev: headers, the static library (its debugging sections taken out), the
# pkg-config file and the CMake package.
stage libvelquor-dev development
strip --strip-debug --remove-section=.comment --enable-deterministic-archives \
  "$work/libvelquor-dev/usr/lib/$multiarch/libvelquor.a"
finish libvelquor-dev <<EOF
Package: libvelquor-dev
Source: velquor
Version: $version
Architecture: $arch
Maintainer: $maintainer
Depends: libvelquor1 (= $version), libflint-dev, libflint-arb-dev, libgmp-dev
Section: libdevel
Priority: optional
Multi-Arch: same
Homepage: $homepage
Description: certified roots of polynomial equations of degree up to four (development)
 libvelquor solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 with complex
 coefficients and gives every root as the correctly rounded root of the
 equation as given, with its exact multiplicity and a bound that holds.
 .
 This package holds the C header velquor.h, the C++17 header velquor.hpp,
 the static library, velquor.pc for pkg-config and the CMake package
 (find_package(Velquor)).
EOF

# python3-velquor: the module for Debian's python3.
stage python3-velquor python
module=$(find "$work/python3-velquor/usr/lib/python3/dist-packages/velquor" -name '_velquor*.so')
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$module"
pyversion=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
next=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1] + 1}")')
depends=$(shlibdeps "$work/python3-velquor" "$module")
finish python3-velquor <<EOF
Package: python3-velquor
Source: velquor
Version: $version
Architecture: $arch
Maintainer: $maintainer
Depends: python3 (>= $pyversion~), python3 (<< $next), python3-numpy, $depends
Recommends: python3-dask, python3-distributed
Section: python
Priority: optional
Homepage: $homepage
Description: certified roots of polynomial equations of degree up to four (Python)
 The module velquor solves A*X^4 + B*X^3 + C*X^2 + D*X + E = 0 with complex
 coefficients and gives every root as the correctly rounded root of the
 equation as given, with its exact multiplicity and a bound that holds:
 velquor.solve for one equation as numpy.roots takes it, velquor.solve_many
 for arrays of equations on every core, velquor.dask.solve_many on a Dask
 cluster.
EOF
