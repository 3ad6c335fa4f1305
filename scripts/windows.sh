#!/usr/bin/env bash
# Builds the Windows release on Debian 12 by cross-compiling with MinGW-w64, and tests it
# under Wine:
#
#   scripts/windows.sh [--no-test] [--deps-only] [--gui-tests]
#
# 1. Installs the Debian packages it needs (apt-get only for a missing one, as root or
#    through sudo).
# 2. Builds, for x86_64-w64-mingw32, from Debian 12's source packages (fetched with
#    `apt-get source` through an apt configuration of its own, never the machine's): GMP,
#    MPFR, FLINT 2.9 and Arb 2.23 as static libraries, GoogleTest (from /usr/src/googletest)
#    and Qt 6.4.2's qtbase as shared libraries (Core, Gui, Widgets, Test, the windows
#    platform plug-in and the windowsvista style). They go into a cache outside the clone,
#    VELQUOR_WINDOWS_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/velquor-windows),
#    under a key that hashes the source versions, the compilers, the flags and this
#    script's dependency part, so later runs reuse them and a change rebuilds them.
# 3. Builds velquor.exe, velquor-solve.exe and the GoogleTest programs in build-windows/
#    (VELQUOR_WINDOWS_BUILD), in Release. Qt SVG is not built for Windows by Debian, so the
#    Windows build saves pictures as PNG only (VELQUOR_SVG=OFF).
# 4. Packs build-windows/velquor-VERSION-win64.zip and build-windows/velquor-VERSION-setup.exe
#    (NSIS).
# 5. Unless --no-test: runs the GoogleTest programs under Wine, compares velquor-solve.exe
#    with a Linux build of the same sources byte for byte (standard output, standard error,
#    exit status) on the README's examples and every equation of the three corpora in the
#    three output forms, installs and uninstalls the installer silently, and starts
#    velquor.exe under Wine on Xvfb. Every check is written to build-windows/test/summary.txt;
#    the script ends with status 1 if any failed (a test, a byte of output, the installer,
#    the window).
#
# --gui-tests also builds the Qt Test programs of tests/gui (but GraphDlgTest, which needs
# Qt SVG) and runs them under Wine on Xvfb: about 10 minutes more.
# --deps-only stops after step 2. The time of each stage is printed at the end and kept in
# build-windows/times.txt. VELQUOR_JOBS sets the build's parallelism (default: the cores,
# at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=1
deps_only=0
gui_tests=0
for arg in "$@"; do
  case "$arg" in
    --no-test) run_tests=0 ;;
    --deps-only) deps_only=1 ;;
    --gui-tests) gui_tests=1 ;;
    *) echo "usage: scripts/windows.sh [--no-test] [--deps-only] [--gui-tests]" >&2; exit 2 ;;
  esac
done

jobs=${VELQUOR_JOBS:-$(nproc)}
[ -z "${VELQUOR_JOBS:-}" ] && [ "$jobs" -gt 8 ] && jobs=8
cache_base=${VELQUOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velquor-windows}
build=${VELQUOR_WINDOWS_BUILD:-$root/build-windows}
case "$build" in /*) ;; *) build=$root/$build ;; esac
host=x86_64-w64-mingw32
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
mkdir -p "$build"

# ---------------------------------------------------------------------------------------
# Stage times, printed at the end and written to $build/times.txt.
times=()
stage_name=
stage_start=0
stage() {
  local now=$SECONDS
  if [ -n "$stage_name" ]; then
    times+=("$(printf '%-38s %5d s' "$stage_name" $((now - stage_start)))")
    echo "   ($stage_name: $((now - stage_start)) s)"
  fi
  stage_name=${1:-}
  stage_start=$now
  [ -n "$stage_name" ] && echo "== windows: $stage_name"
  return 0
}
report_times() {
  stage
  printf '%s\n' "${times[@]}" | tee "$build/times.txt"
}

# ---------------------------------------------------------------------------------------
stage "packages"
# The cross compilers (posix threads: std::thread needs winpthreads), Wine to run the
# programs, NSIS for the installer, m4 for GMP's configure, dpkg-dev for `apt-get source`,
# the host's Qt tools (moc, rcc, uic) of the very version built for Windows, Ninja for
# Qt's build, and what the package takes from Debian: the font, Qt's Japanese texts and
# GoogleTest's sources. The comparison needs the Linux build's packages
# (scripts/setup.sh run) and the Japanese locale's source (locales), the window test Xvfb,
# xdotool, xwd (x11-apps) and xclip.
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
          wine64 wine nsis m4 dpkg-dev cmake ninja-build make pkgconf zip unzip
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-ipafont-gothic googletest
          nlohmann-json3-dev xvfb xauth xdotool x11-apps xclip locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null; then sudo=(sudo); else
    echo "windows: missing Debian packages: ${missing[*]} (not root and no sudo here)" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The Linux build's own packages, for the comparison.
[ "$run_tests" -eq 1 ] && scripts/setup.sh run

# The Qt built for Windows must be the host's version: its moc, rcc and uic are the
# host's, and Qt refuses a host of another version.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case "$host_qt" in
  6.4.2+*) ;;
  *) echo "windows: the host's Qt is $host_qt; this script builds qt6-base 6.4.2 for Windows" >&2; exit 1 ;;
esac

# ---------------------------------------------------------------------------------------
stage "sources index"
# An apt configuration of the script's own: deb-src entries for Debian 12 and its own
# lists and cache, so that `apt-get source` works on any Debian 12 machine without
# touching the machine's sources or lists. The sandbox user is root because the cache
# lies in root's home, where apt's own _apt user may not read.
apt_dir=$cache_base/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
# Fresh lists each run (about a second); without the network, the lists of the last run.
if ! apt-get "${apt_opts[@]}" -qq update; then
  ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 || { echo "windows: apt-get update failed and no lists are kept" >&2; exit 1; }
  echo "windows: apt-get update failed; using the lists of the last run" >&2
fi

# The source packages and the .dsc file each would fetch: its version goes into the key.
src_packages=(gmp mpfr4 flint flint-arb qt6-base)
declare -A dsc
for p in "${src_packages[@]}"; do
  dsc[$p]=$(apt-get "${apt_opts[@]}" source --print-uris "$p" 2>/dev/null | sed -n "s/^'[^']*' \(${p}_[^ ]*\.dsc\) .*/\1/p")
  [ -n "${dsc[$p]}" ] || { echo "windows: no source package $p in Debian 12's index" >&2; exit 1; }
done

# ---------------------------------------------------------------------------------------
# The dependency part: everything between the two marker lines is hashed into the cache
# key, with the versions of the sources, the compilers and the host Qt, and the toolchain
# file and compiler wrapper it uses. Change a flag here and the next run builds afresh.
#<deps>
gmp_flags=(--host=$host --enable-static --disable-shared CFLAGS=-O2)
mpfr_flags=(--host=$host --enable-static --disable-shared CFLAGS=-O2)
# FLINT's and Arb's own configure scripts: --build names the target as their scripts know
# it. Their default CFLAGS carry -g, which makes the static libraries (and the programs)
# several times larger; the rest is their default for MINGW64 (no -mpopcnt, so that the
# programs run on any x86-64).
flint_cflags="-std=c99 -O2 -funroll-loops"
qt_flags=(-xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
          # What the program does not use, which also keeps the build to minutes.
          -no-opengl -no-dbus -no-icu -no-zstd
          -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-printsupport
          -no-feature-concurrent
          # Debian's source drops 3rdparty/wintab, which tablet events need.
          -no-feature-tabletevent
          # Qt's own copies of the image and font libraries: there are none for MinGW in
          # Debian. (Not -no-feature-direct2d: qwindows.dll then fails to link, for
          # Qt Gui builds its DirectWrite font database only with direct2d.)
          -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre)

# Fetches a source package into $work and prints the folder it unpacked to.
# Each in a folder of its own ("flint-*" would match flint-arb's too), afresh.
fetch_source() {
  local p=$1 d
  rm -rf "$work/src-$p"
  mkdir -p "$work/src-$p"
  (cd "$work/src-$p" && apt-get "${apt_opts[@]}" -qq source "$p" >&2)
  d=$(cd "$work/src-$p" && ls -d */)
  echo "$work/src-$p/${d%/}"
}

build_gmp() {
  local src; src=$(fetch_source gmp)
  # Debian's GMP source has no doc/ (the manual is not free), but configure still lists
  # doc/Makefile and make still enters doc/: a doc/Makefile.in whose targets do nothing.
  if [ ! -f "$src/doc/Makefile.in" ]; then
    mkdir -p "$src/doc"
    printf '%s:\n' all install install-data install-exec install-strip uninstall check installcheck \
      clean distclean mostlyclean maintainer-clean > "$src/doc/Makefile.in"
  fi
  (cd "$src" && ./configure --prefix="$prefix" "${gmp_flags[@]}" && make -j"$jobs" && make install)
}

build_mpfr() {
  local src; src=$(fetch_source mpfr4)
  (cd "$src" && ./configure --prefix="$prefix" --with-gmp="$prefix" "${mpfr_flags[@]}" && make -j"$jobs" && make install)
}

# FLINT's and Arb's configure link test programs as build/test-x and read them back;
# MinGW writes build/test-x.exe, so they compile through a wrapper that renames it.
flint_cc=$root/packaging/windows/exe-suffix-cc

build_flint() {
  local src; src=$(fetch_source flint)
  (cd "$src" &&
     CFLAGS="$flint_cflags" ./configure --build=x86_64-MINGW64 --prefix="$prefix" --with-gmp="$prefix" \
       --with-mpfr="$prefix" --disable-shared CC="$flint_cc" AR=$host-ar &&
     # Its thread-local-storage test runs a program, which a cross build cannot; MinGW has
     # thread-local storage (emulated), and the certification's worker threads need it.
     sed -i 's/^#define FLINT_USES_TLS 0$/#define FLINT_USES_TLS 1/' flint-config.h &&
     grep -q '^#define FLINT_USES_TLS 1$' flint-config.h &&
     make -j"$jobs" library && make install)
}

build_arb() {
  local src; src=$(fetch_source flint-arb)
  (cd "$src" &&
     CFLAGS="$flint_cflags" ./configure --build=x86_64-MINGW64 --prefix="$prefix" --with-gmp="$prefix" \
       --with-mpfr="$prefix" --with-flint="$prefix" --disable-shared CC="$flint_cc" AR=$host-ar &&
     make -j"$jobs" library && make install)
}

build_googletest() {
  cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$work/googletest" -j"$jobs"
  cmake --install "$work/googletest" >/dev/null
}

build_qt() {
  local src; src=$(fetch_source qt6-base)
  mkdir -p "$work/qt-build"
  (cd "$work/qt-build" &&
     "$src/configure" -prefix "$qt" "${qt_flags[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake &&
     cmake --build . --parallel "$jobs" &&
     cmake --install .)
}
#</deps>

# The key: the dependency part above, the files it uses, and the versions of what it
# builds from and with.
key=$( {
  sed -n '/^#<deps>$/,/^#<\/deps>$/p' "$root/scripts/windows.sh"
  cat "$toolchain" "$flint_cc"
  printf '%s\n' "${dsc[@]}"
  dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
    mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 qt6-base-dev-tools googletest
} | sha256sum | cut -c1-16)
cache=$cache_base/$key
prefix=$cache/prefix
qt=$cache/qt
work=$cache/work
echo "windows: dependencies in $cache"
mkdir -p "$prefix" "$work" "$cache/logs"

# Each library once: a stamp file says it is installed, so that a run broken off resumes
# where it stopped. The build folders go once everything is there (Qt's alone is ~900 MB).
built_any=0
for lib in gmp mpfr flint arb googletest qt; do
  [ -f "$cache/.$lib-done" ] && continue
  stage "dependency: $lib"
  "build_$lib" > "$cache/logs/$lib.log" 2>&1 || {
    echo "windows: building $lib failed; the last lines of $cache/logs/$lib.log:" >&2
    tail -30 "$cache/logs/$lib.log" >&2
    exit 1
  }
  touch "$cache/.$lib-done"
  built_any=1
done
[ "$built_any" -eq 1 ] && rm -rf "$work"
if [ "$deps_only" -eq 1 ]; then
  report_times
  exit 0
fi

# ---------------------------------------------------------------------------------------
stage "configure"
version=$(sed -n 's/^project(Velquor VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "windows: no version in CMakeLists.txt's project()" >&2; exit 1; }
# nlohmann_json is headers only, but its CMake files under /usr would add /usr/include
# (glibc's headers) to a MinGW compile: the cross build gets its own copy of both.
json=$build/json
rm -rf "$json"
mkdir -p "$json/include" "$json/share/cmake"
cp -r /usr/include/nlohmann "$json/include/"
cp -r /usr/share/cmake/nlohmann_json "$json/share/cmake/"

win=$build/velquor
# MinGW's <cmath> defines M_PI only outside strict ISO C++ (glibc's always does, for g++
# defines _GNU_SOURCE); core/RootPlot.cpp uses it. Until it uses std::numbers::pi:
win_cxx_flags=-D_USE_MATH_DEFINES
# Release, like the Debian package. The Python module is for Linux only; Qt SVG does not
# exist for Windows here. FLINT and Arb are static: their own dependencies, MPFR (which
# needs GMP after it) and winpthreads, go at the end of every link line.
cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DVELQUOR_WINDOWS_ROOTS="$prefix;$qt;$json" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVELQUOR_GUI=ON -DVELQUOR_SVG=OFF -DVELQUOR_PYTHON=OFF \
  -DCMAKE_EXE_LINKER_FLAGS="-L$prefix/lib" -DCMAKE_SHARED_LINKER_FLAGS="-L$prefix/lib" \
  -DCMAKE_CXX_STANDARD_LIBRARIES="-lmpfr -lgmp -lpthread" \
  -DCMAKE_CXX_FLAGS="$win_cxx_flags" > "$build/configure.log" 2>&1 || {
  tail -40 "$build/configure.log" >&2
  exit 1
}

# ---------------------------------------------------------------------------------------
stage "build"
programs=(velquor velquor-solve)
test_programs=(engine_tests core_tests certify_tests companion_tests library_tests library_static_tests)
gui_test_programs=()
[ "$gui_tests" -eq 1 ] && gui_test_programs=(TemplateTest EquationDlgTest InputDlgTest ShellDialogsTest
  AccessibilityTest CommandLineTest ClipboardTest RootKeysTest BundledFontsTest HighDpiTest)
# -k 0: every target that can be built is, so that one failing test program does not hide
# the state of the others; the two programs must build.
cmake --build "$win" -j"$jobs" --target "${programs[@]}" "${test_programs[@]}" "${gui_test_programs[@]}" -- -k 0 \
  > "$build/build.log" 2>&1 || true
exe_of() {  # the path of a target's .exe in the build tree
  case "$1" in
    velquor) echo "$win/app/velquor.exe" ;;
    velquor-solve) echo "$win/cli/velquor-solve.exe" ;;
    *Test) echo "$win/tests/gui/$1.exe" ;;
    *) echo "$win/tests/$1.exe" ;;
  esac
}
for t in "${programs[@]}"; do
  [ -f "$(exe_of "$t")" ] || {
    echo "windows: $t.exe did not build; the errors in $build/build.log:" >&2
    grep -E -A5 'error|FAILED' "$build/build.log" | head -60 >&2
    exit 1
  }
done
built_tests=()
for t in "${test_programs[@]}"; do
  if [ -f "$(exe_of "$t")" ]; then built_tests+=("$t"); else
    echo "windows: the test program $t did not build (see $build/build.log)" >&2
  fi
done

# ---------------------------------------------------------------------------------------
stage "package"
name=velquor-$version-win64
tree=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$tree/platforms" "$tree/styles" "$tree/translations" "$tree/fonts"
# The programs without their symbol tables (the static FLINT and Arb make them large).
for t in "${programs[@]}"; do
  $host-strip -o "$tree/$t.exe" "$(exe_of "$t")"
done
# Qt, its two plug-ins and the C++ runtime the Qt DLLs and velquor.exe import;
# velquor-solve.exe needs none of them (it is linked -static).
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$tree/"
cp "$qt/plugins/platforms/qwindows.dll" "$tree/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$tree/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$($host-g++-posix -print-file-name=$dll)" "$tree/"
done
# Qt's own texts in Japanese (architecture-independent), found through qt.conf.
cp /usr/share/qt6/translations/qtbase_ja.qm "$tree/translations/"
cp packaging/windows/qt.conf "$tree/"
# Windows has no IPA P Gothic, which the dialogs are laid out in: the program registers
# the fonts in fonts/ beside it. The IPA fonts may be passed on with their licence,
# which Debian's copyright file carries in full.
cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$tree/fonts/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$tree/fonts/IPA-Font-License.txt"
cp /usr/share/doc/fonts-ipafont-gothic/Readme_IPAfont00303.txt "$tree/fonts/"
cp README.md "$tree/README.md"
# CR LF, so that every Windows editor shows the lines (and NSIS's licence page too).
sed 's/$/\r/' LICENSE > "$tree/LICENSE.txt"

# Debian's MinGW runtime DLLs keep their debugging sections (libstdc++-6.dll is 23 MB
# with them) and so does Qt's MinGW build: none of it is of use to a user.
find "$tree" -name '*.dll' -exec $host-strip --strip-unneeded {} +

# Every DLL that a file in the tree imports is in the tree or part of Windows: what
# objdump lists, less the names in the tree, must be a system DLL.
missing_dlls=$(
  find "$tree" -name '*.exe' -o -name '*.dll' | while read -r f; do
    $host-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
  done | sort -u | while read -r dll; do
    [ -n "$(find "$tree" -iname "$dll" -print -quit)" ] && continue
    # The system's own: the Windows API sets, the C runtime and the DLLs of Windows.
    case "${dll,,}" in
      api-ms-win-*|msvcrt.dll|kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|\
      comdlg32.dll|imm32.dll|winmm.dll|ws2_32.dll|uxtheme.dll|dwmapi.dll|shlwapi.dll|version.dll|netapi32.dll|\
      userenv.dll|mpr.dll|setupapi.dll|d3d9.dll|d3d11.dll|d3d12.dll|dxgi.dll|dwrite.dll|d2d1.dll|uuid.dll|\
      authz.dll|wtsapi32.dll|comctl32.dll|gdiplus.dll|dcomp.dll|shcore.dll|winspool.drv|rpcrt4.dll|crypt32.dll|\
      bcrypt.dll|ntdll.dll|secur32.dll|iphlpapi.dll|propsys.dll|oleacc.dll) ;;
      *) echo "$dll" ;;
    esac
  done)
[ -z "$missing_dlls" ] || { echo "windows: DLLs imported but not in the package: $missing_dlls" >&2; exit 1; }

# Time stamps of the last commit (SOURCE_DATE_EPOCH where set), as scripts/package.sh
# has them, so that the zip's bytes depend on the sources only.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
find "$build/stage" -exec touch -h -d "@$epoch" {} +
zip_file=$build/$name.zip
rm -f "$zip_file"
(cd "$build/stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip_file" -@)

# The installer: the same tree. Its uninstaller removes the files it installed by name
# (a list made here), never the whole folder, which may hold the user's files.
nsh=$build/uninstall.nsh
{
  (cd "$tree" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$tree" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} > "$nsh"
setup_file=$build/velquor-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$tree" -DSOURCE_LIST="$nsh" \
  -DICON="$root/res/velquor.ico" -DOUTFILE="$setup_file" packaging/windows/velquor.nsi > "$build/makensis.log" 2>&1 || {
  cat "$build/makensis.log" >&2
  exit 1
}
echo "windows: $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"
echo "windows: $setup_file ($(du -k "$setup_file" | cut -f1) KiB)"

if [ "$run_tests" -eq 0 ]; then
  report_times
  exit 0
fi

# ---------------------------------------------------------------------------------------
stage "test: Linux velquor-solve"
# The reference: a Release build of velquor-solve for Linux from the same sources (or
# VELQUOR_LINUX_SOLVE, a program built elsewhere).
linux_solve=${VELQUOR_LINUX_SOLVE:-}
if [ -z "$linux_solve" ]; then
  cmake -S . -B "$build/linux" -DCMAKE_BUILD_TYPE=Release -DVELQUOR_GUI=OFF -DBUILD_TESTING=OFF \
    -DVELQUOR_PYTHON=OFF > "$build/linux-configure.log" 2>&1 || { tail -30 "$build/linux-configure.log" >&2; exit 1; }
  cmake --build "$build/linux" -j"$jobs" --target velquor-solve > "$build/linux-build.log" 2>&1 || {
    tail -30 "$build/linux-build.log" >&2; exit 1; }
  linux_solve=$build/linux/cli/velquor-solve
fi

# Wine in a prefix of its own inside the build folder (the user's ~/.wine is left alone),
# 64-bit only; no Mono or Gecko (whose installers would ask), and none of Wine's own
# messages on standard error, which the comparison reads.
export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Debian's wine starts wine64 where there is no 32-bit Wine.
wine=(wine)
# wineboot fails on the 32-bit half of the prefix (no wine32), which nothing here uses:
# the prefix is judged by its registry.
# wineboot returns before the server has written the registry: wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i > "$build/wineboot.log" 2>&1 || true
  wineserver -w
fi
[ -f "$WINEPREFIX/system.reg" ] || { echo "windows: no Wine prefix; see $build/wineboot.log" >&2; exit 1; }
# One Wine server for all the runs below, so that each program starts in a fraction of a
# second; ended at the end of the script.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Unix paths as Windows ones (Z: is the root of the Unix tree in a Wine prefix).
winpath() { printf 'Z:%s' "${1//\//\\}"; }
tests=$build/test
rm -rf "$tests"
mkdir -p "$tests"
summary=$tests/summary.txt
: > "$summary"
note() { echo "$*" | tee -a "$summary"; }

# ---------------------------------------------------------------------------------------
stage "test: GoogleTest under Wine"
# The test programs import the C++ runtime's DLLs and libvelquor.dll: Wine finds them
# through WINEPATH. They read the corpora by their Unix paths, which Wine resolves on Z:,
# the drive of the current folder.
runtime_dirs=("$(dirname "$($host-g++-posix -print-file-name=libstdc++-6.dll)")"
              "$(dirname "$($host-g++-posix -print-file-name=libwinpthread-1.dll)")" "$win/lib")
WINEPATH=$(for d in "${runtime_dirs[@]}"; do printf '%s;' "$(winpath "$d")"; done)
export WINEPATH
# Checks that failed, counted over all the tests below; any makes the script fail at the end.
problems=0
problem() { problems=$((problems + 1)); }
note "GoogleTest programs under Wine:"
for t in "${built_tests[@]}"; do
  status=0
  (cd "$tests" && timeout 1800 "${wine[@]}" "$(exe_of "$t")" --gtest_color=no > "$tests/$t.log" 2>&1) || status=$?
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?.*/\1/p' "$tests/$t.log")
  failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$tests/$t.log")
  note "  $t: exit status $status, ${passed:-0} passed, ${failed:-0} failed"
  [ "$status" -eq 0 ] || problem
  # The names in GoogleTest's closing list of failures.
  awk '/tests?, listed below/ { on = 1; next } on && /^\[  FAILED  \] / { t = substr($0, 14); sub(/, where GetParam\(\).*/, "", t); print "      " t }' \
    "$tests/$t.log" | tee -a "$summary"
done
for t in "${test_programs[@]}"; do
  [[ " ${built_tests[*]} " == *" $t "* ]] || { note "  $t: did not build"; problem; }
done
unset WINEPATH

# ---------------------------------------------------------------------------------------
stage "test: velquor-solve against Linux"
# Runs velquor-solve on Linux and velquor-solve.exe under Wine with the same arguments and
# standard input ($1 names the case, $2 is the input file or /dev/null, the rest the
# arguments), keeping standard output, standard error and exit status of each.
solve_exe=$(exe_of velquor-solve)
run_both() {
  local case=$1 input=$2
  shift 2
  local status=0
  "$linux_solve" "$@" < "$input" > "$tests/$case.linux.out" 2> "$tests/$case.linux.err" || status=$?
  echo "$status" > "$tests/$case.linux.status"
  status=0
  "${wine[@]}" "$solve_exe" "$@" < "$input" > "$tests/$case.wine.out" 2> "$tests/$case.wine.err" || status=$?
  echo "$status" > "$tests/$case.wine.status"
}
# How many lines of two files differ (line by line; a missing line counts).
differing_lines() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    d = 0
    while (1) {
      ra = (getline la < a); rb = (getline lb < b)
      if (ra <= 0 && rb <= 0) break
      if (ra <= 0 || rb <= 0 || la != lb) d++
    }
    print d
  }'
}
# One line of the summary: what differs between the two runs of a case.
compare_case() {
  local case=$1 what=
  cmp -s "$tests/$case.linux.out" "$tests/$case.wine.out" ||
    what+=" stdout: $(differing_lines "$tests/$case.linux.out" "$tests/$case.wine.out") lines differ;"
  cmp -s "$tests/$case.linux.err" "$tests/$case.wine.err" ||
    what+=" stderr: $(differing_lines "$tests/$case.linux.err" "$tests/$case.wine.err") lines differ;"
  cmp -s "$tests/$case.linux.status" "$tests/$case.wine.status" ||
    what+=" exit status $(cat "$tests/$case.linux.status") on Linux, $(cat "$tests/$case.wine.status") under Wine;"
  [ -n "$what" ] || what=" identical"
  echo "$what"
}

# The README's examples, and a few more of its rules: options, full-width digits, a
# number out of range, a line it cannot read.
examples=(
  "0 0 1 -3 2|"
  "1 0 0 1 1|"
  "|0 1 0 0 i\n0 0 0 2 -4\n"
  "--roots 0 0 1 -3 2|"
  "--roots|0 0 0 0 0\n0 0 0 0 5\n"
  "--json|0 0 1 -3 2 # a comment\n0 0 1 x 2\n"
  "--json 1 14 68 130 75|"
  "--help|"
  "--version|"
  "0 0 0 １２．５ −3|"
  "0 0 0 1 1e-400|"
  "--json|\xef\xbb\xbf0 0 1 -3 2\n\n# comment\n0 0 1 \x1b 2\n1 2 3\n"
  "--roots --threads 2|0 0 1 -3 2\n1 0 0 1 1\n"
)
note ""
note "velquor-solve.exe under Wine against velquor-solve on Linux (stdout, stderr, exit status):"
n=0
for e in "${examples[@]}"; do
  n=$((n + 1))
  args=${e%%|*}
  printf "${e#*|}" > "$tests/example-$n.in"
  # shellcheck disable=SC2086 # the arguments are words
  run_both "example-$n" "$tests/example-$n.in" $args
  result=$(compare_case "example-$n")
  [ "$result" = " identical" ] || problem
  note "  example $n (velquor-solve $args$( [ -s "$tests/example-$n.in" ] && echo ' < input')):$result"
done
# Full-width arguments where the ANSI code page is Japanese (932), as on a Japanese
# Windows: there a program's char* arguments arrive in Shift-JIS, with "?" for the minus
# sign −, and only the wide command line has the text as typed. Wine takes its code page
# from LANG; the Japanese locale is made in the build folder (LOCPATH), so the machine's
# locales are left alone.
locale_dir=$build/locale
if [ ! -d "$locale_dir/ja_JP.UTF-8" ]; then
  mkdir -p "$locale_dir"
  localedef -i ja_JP -f UTF-8 "$locale_dir/ja_JP.UTF-8" > "$build/localedef.log" 2>&1 || true
fi
if [ -d "$locale_dir/ja_JP.UTF-8" ]; then
  LOCPATH=$locale_dir LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_both "code-page-932" /dev/null 0 0 0 １２．５ −3
  result=$(compare_case "code-page-932")
else
  result=" no Japanese locale (localedef failed, see $build/localedef.log)"
fi
[ "$result" = " identical" ] || problem
note "  velquor-solve 0 0 0 １２．５ −3 with the Japanese code page:$result"

# The corpora, every equation as a line of standard input, in the three forms. The
# coefficients as the corpora give them: solver-cases.tsv and certify-cases.tsv as ten
# parts (re, im of A to E) in one column, the second and the third; typed-cases.tsv as
# ten texts in columns 3 to 12.
corpus_input() {
  case "$1" in
    solver) awk -F '\t' -v col=2 -f /dev/stdin tests/data/solver-cases.tsv ;;
    certify) awk -F '\t' -v col=3 -f /dev/stdin tests/data/certify-cases.tsv ;;
    typed) awk -F '\t' -v col=0 -f /dev/stdin tests/data/typed-cases.tsv ;;
  esac <<'AWK'
/^#/ { next }
{
  if (col > 0) n = split($col, v, " ")
  else { n = 10; for (k = 1; k <= 10; k++) v[k] = $(k + 2) }
  line = ""
  # "RE+IMi", the imaginary part with its own sign ("1-0i" is a negative zero).
  for (k = 1; k < n; k += 2)
    line = line (k > 1 ? " " : "") v[k] (substr(v[k + 1], 1, 1) == "-" ? "" : "+") v[k + 1] "i"
  print line
}
AWK
}
note ""
note "The corpora (lines of differing output out of all):"
for corpus in solver typed certify; do
  corpus_input "$corpus" > "$tests/$corpus.in"
  lines=$(wc -l < "$tests/$corpus.in")
  for form in plain roots json; do
    case "$form" in plain) args=() ;; roots) args=(--roots) ;; json) args=(--json) ;; esac
    run_both "$corpus-$form" "$tests/$corpus.in" "${args[@]}"
    result=$(compare_case "$corpus-$form")
    [ "$result" = " identical" ] || problem
    note "  $corpus ($lines equations), $form:$result"
  done
done

# A closed pipe: the reader stops after one line. On Linux velquor-solve ends quietly.
note ""
for side in linux wine; do
  if [ "$side" = linux ]; then cmd=("$linux_solve"); else cmd=("${wine[@]}" "$solve_exe"); fi
  set +o pipefail
  { "${cmd[@]}" < "$tests/solver.in" 2> "$tests/closed-pipe.$side.err"; echo $? > "$tests/closed-pipe.$side.status"; } | head -1 > /dev/null
  set -o pipefail
done
pipe_diff=$(
  for f in err status; do cmp -s "$tests/closed-pipe.linux.$f" "$tests/closed-pipe.wine.$f" || printf ' %s differs (Linux: %s, Wine: %s);' \
    "$f" "$(head -c 200 "$tests/closed-pipe.linux.$f" | tr '\n' ' ')" "$(head -c 200 "$tests/closed-pipe.wine.$f" | tr '\n' ' ')"; done)
[ -z "$pipe_diff" ] || problem
note "  closed pipe (velquor-solve < solver corpus | head -1):${pipe_diff:- standard error and exit status identical}"

# ---------------------------------------------------------------------------------------
stage "test: installer under Wine"
# Silent install into Program Files, a run of the installed companion, then a silent
# uninstall. The uninstaller copies itself away and returns at once: its work is awaited
# by polling.
installed="$WINEPREFIX/drive_c/Program Files/Velquor"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velquor.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquor'
installer_ok=1
installer_fail() { note "  installer: $*"; installer_ok=0; problem; }
note ""
"${wine[@]}" "$setup_file" /S || installer_fail "exit status $? from setup.exe /S"
missing_files=$(cd "$tree" && find . -type f | while read -r f; do [ -f "$installed/$f" ] || echo "$f"; done)
[ -z "$missing_files" ] || installer_fail "not installed: $(echo $missing_files)"
[ -f "$installed/uninstall.exe" ] || installer_fail "no uninstall.exe"
[ -f "$shortcut" ] || installer_fail "no Start menu entry"
"${wine[@]}" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
  installer_fail "no entry of version $version in the Uninstall key"
status=0
"${wine[@]}" "C:\\Program Files\\Velquor\\velquor-solve.exe" 0 0 1 -3 2 > "$tests/installed.out" 2>&1 || status=$?
cmp -s "$tests/installed.out" "$tests/example-1.wine.out" && [ "$status" -eq 0 ] ||
  installer_fail "the installed velquor-solve.exe does not answer as the built one"
"${wine[@]}" "C:\\Program Files\\Velquor\\uninstall.exe" /S || installer_fail "exit status $? from uninstall.exe /S"
for _ in $(seq 1 120); do
  [ -e "$installed" ] || break
  sleep 0.5
done
[ ! -e "$installed" ] || installer_fail "left after uninstalling: $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || installer_fail "the Start menu entry is left after uninstalling"
! "${wine[@]}" reg query "$uninstall_key" > /dev/null 2>&1 || installer_fail "the Uninstall key is left"
[ "$installer_ok" -eq 0 ] || note "  installer: silent install, the installed velquor-solve.exe, Start menu entry, Uninstall key and silent uninstall work"

# ---------------------------------------------------------------------------------------
stage "test: velquor.exe under Wine and Xvfb"
# The program from the package's tree (its qt.conf, plug-ins, translations and font) on a
# virtual X screen: the title screen, Escape, the main window, Input, Solve, Ctrl+C and
# the clipboard, Escape, status 0.
# The Wine server above and the desktop process it started had no display: windows would
# go nowhere. A new server starts with the program, on the X screen.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
status=0
# The solution line the window must put on the clipboard: what velquor-solve prints.
expected_line=$("$linux_solve" 0 0 1 -3 2)
xvfb-run -a -s "-screen 0 1024x768x24" bash packaging/windows/drive_under_wine.sh "$tree/velquor.exe" \
  "$tests/window" "$expected_line" > "$tests/window.log" 2>&1 || status=$?
# (Less the line each X client prints when Xvfb goes away at the end.)
window_log=$(grep -v '^X connection to' "$tests/window.log" || true)
if [ "$status" -eq 0 ]; then note "  velquor.exe: $(tail -1 <<<"$window_log")"; else
  note "  velquor.exe: failed (status $status): $(tail -3 <<<"$window_log" | tr '\n' ' ')"
  problem
fi
# The windows as pictures, to look at (imagemagick's convert, where it is installed).
if [ -x /usr/bin/convert ]; then
  for f in "$tests"/window-*.xwd; do
    [ -f "$f" ] && /usr/bin/convert "xwd:$f" "${f%.xwd}.png" 2>/dev/null && rm -f "$f"
  done
fi

# ---------------------------------------------------------------------------------------
if [ "${#gui_test_programs[@]}" -gt 0 ]; then
  stage "test: Qt Test programs under Wine"
  # On Xvfb through Qt's windows plug-in, as on Windows (the offscreen plug-in is not what
  # a Windows user has). Each with an X server of its own, its results in a file: Qt Test
  # writes nothing to a redirected standard output there.
  WINEPATH=$(for d in "$qt/bin" "${runtime_dirs[@]}"; do printf '%s;' "$(winpath "$d")"; done)
  export WINEPATH
  # Qt's plug-ins from the cache, its Japanese texts from Debian's package, as the
  # package's qt.conf has them beside velquor.exe (forward slashes: a backslash starts an
  # escape in qt.conf).
  printf '[Paths]\r\nPrefix=Z:%s\r\nTranslations=Z:/usr/share/qt6/translations\r\n' "$qt" \
    > "$win/tests/gui/qt.conf"
  note ""
  note "Qt Test programs under Wine and Xvfb:"
  for t in "${gui_test_programs[@]}"; do
    if [ ! -f "$(exe_of "$t")" ]; then note "  $t: did not build"; problem; continue; fi
    status=0
    run=("${wine[@]}" "$(exe_of "$t")" -o "$(winpath "$tests/$t.txt"),txt")
    # HighDpiTest is the program at twice the pixel density, as CTest runs it. Wine does
    # not pass the Unix environment's QT_ variables on: cmd sets it on the Windows side.
    [ "$t" = HighDpiTest ] &&
      run=("${wine[@]}" cmd /c "set QT_SCALE_FACTOR=2&& $(winpath "$(exe_of "$t")") -o $(winpath "$tests/$t.txt"),txt")
    (cd "$tests" && timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}" > "$tests/$t.log" 2>&1) ||
      status=$?
    note "  $t: exit status $status, $(grep -h '^Totals' "$tests/$t.txt" 2>/dev/null || echo 'no totals')"
    [ "$status" -eq 0 ] || problem
    grep -h '^FAIL!' "$tests/$t.txt" 2>/dev/null | sed 's/^/      /' | tee -a "$summary" || true
  done
  unset WINEPATH
fi

report_times
echo "windows: test summary in $summary"
if [ "$run_tests" -eq 1 ] && [ "$problems" -gt 0 ]; then
  echo "windows: $problems checks failed (see $summary)" >&2
  exit 1
fi
