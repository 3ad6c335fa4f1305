#!/usr/bin/env bash
# The installed library as its users see it: installed from the build tree into a
# prefix of its own, the README's C example built with pkg-config and the C++ example
# with CMake's find_package, both run. The examples are the README's own text.
#
#   installed_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for component in library development; do
  cmake --install "$build" --prefix "$work/prefix" --component "$component" >/dev/null
done

# Only the API leaves the shared library, under its versioned name.
lib=$(find "$work/prefix" -name 'libvelquor.so.1' | head -n 1)
[ -n "$lib" ] || { echo "no libvelquor.so.1 installed" >&2; exit 1; }
objdump -p "$lib" | grep -q 'SONAME *libvelquor.so.1' || { echo "SONAME is not libvelquor.so.1" >&2; exit 1; }
others=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRVW]$/ && $3 !~ /^velquor_/ {print $3}')
[ -z "$others" ] || { echo "symbols beyond the API exported:" >&2; echo "$others" >&2; exit 1; }

readme=$(cat "$source/README.md")
for example in examples/solve.c examples/cpp/solve.cpp examples/cpp/CMakeLists.txt; do
  text=$(cat "$source/$example")
  [[ "$readme" == *"$text"* ]] || { echo "README does not show $example as it stands" >&2; exit 1; }
done

pc=$(dirname "$(find "$work/prefix" -name velquor.pc | head -n 1)")
cc -std=c99 -Wall -Wextra -Werror -o "$work/solve_c" "$source/examples/solve.c" \
  $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs velquor)
out=$(LD_LIBRARY_PATH=$(dirname "$lib") "$work/solve_c")
expected='0+0i  bound 0  multiplicity 1  exact 0
0.10000000000000001+0i  bound 5.55e-18  multiplicity 1  exact 1/10
0.20000000000000001+0i  bound 1.11e-17  multiplicity 1  exact 1/5'
[ "$out" = "$expected" ] || { echo "C example printed:"; echo "$out"; exit 1; } >&2

cmake -S "$source/examples/cpp" -B "$work/cpp" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cpp" >/dev/null
out=$("$work/cpp/solve")
expected='1000000 equations, 4000000 roots
(-2,0) multiplicity 1
(1,0) multiplicity 2
(1,0) multiplicity 2'
[ "$out" = "$expected" ] || { echo "C++ example printed:"; echo "$out"; exit 1; } >&2
echo "installed library: both examples built and ran"
