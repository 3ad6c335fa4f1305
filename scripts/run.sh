#!/usr/bin/env bash
# Builds the desktop program if needed (in build-run, without the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build build-run -j"$jobs" --target velquor
exec build-run/app/velquor "$@"
