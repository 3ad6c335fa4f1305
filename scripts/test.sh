#!/usr/bin/env bash
# Builds Velquor and runs every test: the normal build (engine, companion and desktop
# program), the Debian package (built by scripts/package.sh, then checked, then built
# again from a copy elsewhere and compared byte for byte), the README's run and package
# commands and the package's installation tried on fresh Debian 12 systems, the engine
# and companion again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# library's batches under ThreadSanitizer, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVELQUOR_PYTHON=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The certification built with fused multiply-add on purpose, where the processor has it:
# its self-test must notice, and every root must still come out right.
if grep -qw fma /proc/cpuinfo; then
  echo "== certification built with fused multiply-add"
  cmake -S . -B build-fma -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_GUI=OFF -DVELQUOR_CONTRACTED_PRODUCTS=ON
  cmake --build build-fma -j"$jobs" --target certify_tests
  build-fma/tests/certify_tests
fi

echo "== Debian package"
deb=$(scripts/package.sh | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-pkg/CMakeCache.txt)
tests/packaging/check_deb.sh "$deb" "$version"
tests/packaging/check_library_debs.sh build-pkg/library "$version" .
tests/packaging/check_reproducible.sh "$deb"

echo "== the README's commands on a fresh Debian 12"
tests/packaging/check_fresh_debian.sh

echo "== engine and companion under sanitizers"
# (The Python module is left out: an instrumented extension cannot load into python3.)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELQUOR_GUI=OFF -DVELQUOR_SANITIZE=ON -DVELQUOR_PYTHON=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== the library's batches and the companion's threads under ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_GUI=OFF -DVELQUOR_SANITIZE_THREADS=ON \
  -DVELQUOR_PYTHON=OFF
cmake --build build-tsan -j"$jobs" --target library_tests companion_tests velquor-solve
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/library_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/companion_tests \
  --gtest_filter='*ThreadedInput*:BlockAnswers*:Workers*:ThreadsOption*'
TSAN_OPTIONS=halt_on_error=1 bash tests/cli/threads_test.sh build-tsan/cli/velquor-solve sanitized

echo "== fuzzers (short run)"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELQUOR_GUI=OFF -DVELQUOR_FUZZ=ON \
  -DVELQUOR_PYTHON=OFF
cmake --build build-fuzz -j"$jobs"
for fuzzer in fuzz_number_parser fuzz_solve_logic fuzz_detail_texts; do
  # Seeds and every crash input found so far are replayed first, then new inputs for a while.
  work=$(mktemp -d)
  build-fuzz/tests/fuzz/$fuzzer -max_total_time="${VELQUOR_FUZZ_SECONDS:-30}" -print_final_stats=0 \
    "$work" tests/fuzz/corpus/$fuzzer
  rm -rf "$work"
done
echo "== all tests passed"
