#!/usr/bin/env bash
# Checks a built Debian package: its name and control fields, its exact file list,
# lintian (no error, no warning), and the programs run from an extraction.
# Usage: tests/packaging/check_deb.sh PACKAGE.deb VERSION
set -euo pipefail
deb=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "velquor_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"

echo "-- control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = velquor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
# From dpkg-shlibdeps: the C++ run time and the Qt libraries the program links.
depends=$(field Depends | tr ',' '\n' | awk '{print $1}')
# Beside them, the font the dialogs are laid out in.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-ipafont-gothic; do
  grep -qxF "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
# Recommended, exactly: Qt's Wayland plug-in and Qt's own translations.
recommends=$(field Recommends | tr ',' '\n' | awk '{print $1}' | LC_ALL=C sort | paste -sd ' ')
[ "$recommends" = "qt6-translations-l10n qt6-wayland" ] || fail "Recommends: $(field Recommends)"
# A summary line and a long description of several lines.
[ "$(field Description | wc -l)" -ge 4 ] || fail "Description too short"

echo "-- file list"
expected=$(cat <<'LIST'
./usr/bin/velquor
./usr/bin/velquor-solve
./usr/share/applications/io.github.velquor.velquor.desktop
./usr/share/doc/velquor/LICENSE
./usr/share/doc/velquor/README.md
./usr/share/doc/velquor/changelog.gz
./usr/share/doc/velquor/copyright
./usr/share/icons/hicolor/128x128/apps/velquor.png
./usr/share/icons/hicolor/16x16/apps/velquor.png
./usr/share/icons/hicolor/256x256/apps/velquor.png
./usr/share/icons/hicolor/32x32/apps/velquor.png
./usr/share/icons/hicolor/48x48/apps/velquor.png
./usr/share/icons/hicolor/64x64/apps/velquor.png
./usr/share/icons/hicolor/scalable/apps/velquor.svg
./usr/share/man/man1/velquor-solve.1.gz
./usr/share/man/man1/velquor.1.gz
./usr/share/metainfo/io.github.velquor.velquor.metainfo.xml
LIST
)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$actual") || fail "file list (< expected, > in the package)"

echo "-- lintian"
# Infos are shown but pass; the README lists the ones left and why.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) \
  || fail "lintian found errors or warnings"

echo "-- the programs from an extraction"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
solve=$root/usr/bin/velquor-solve
for program in "$root/usr/bin/velquor" "$solve"; do
  file -b "$program" | grep -q ', stripped' || fail "not stripped: $program"
done
expect() {  # expect EXPECTED_OUTPUT COMMAND...
  local want=$1 got
  shift
  got=$("$@") || fail "$* exited with $?"
  [ "$got" = "$want" ] || fail "$*: printed [$got], expected [$want]"
}
expect $'2.000000\t1.000000\t\t' "$solve" 0 0 1 -3 2
expect $'-0.727136+0.430014i\t-0.727136-0.430014i\t0.727136+0.934099i\t0.727136-0.934099i' \
  "$solve" 1 0 0 1 1
expect $'2 -0\t1 0' "$solve" --roots 0 0 1 -3 2
expect $'1.000000i\t0.866025-0.500000i\t-0.866025-0.500000i\t\n2.000000 + -0.000000i\t\t\t' \
  "$solve" < <(printf '0 1 0 0 i\n0 0 0 2 -4\n')
status=0
"$solve" 0 0 1 -3 two >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a malformed coefficient gave status $status, expected 2"
expect "velquor (Velquor) $version" \
  sh -c 'env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$0" --version | head -n 1' "$root/usr/bin/velquor"
echo "-- package $deb is good"
