#!/usr/bin/env bash
# Builds the Debian packages a second time, from a copy of the source in another folder
# with fresh file times, and checks that each is byte for byte the package given (the
# library's beside the program's, in the library/ folder next to its package/ folder).
# Usage: tests/packaging/check_reproducible.sh PACKAGE.deb
# With a clean work tree the copy is a clone of the last commit, which takes its time
# stamps from that commit as every build does; with uncommitted changes it is an export
# of the work tree as it is (untracked files included), given the last commit's time.
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/elsewhere/velquor
mkdir -p "$(dirname "$copy")"
if [ -z "$(git status --porcelain)" ]; then
  echo "-- building again from a clone of $(git rev-parse --short HEAD) in $copy"
  git clone --quiet --no-local --no-hardlinks . "$copy"
  git -C "$copy" checkout --quiet --detach "$(git rev-parse HEAD)"
  env -u SOURCE_DATE_EPOCH "$copy/scripts/package.sh" >"$scratch/build.log" 2>&1 \
    || { cat "$scratch/build.log" >&2; fail "the second build failed"; }
else
  echo "-- uncommitted changes: building again from an export of the work tree in $copy"
  export GIT_INDEX_FILE=$scratch/index
  git read-tree HEAD
  git add --all
  tree=$(git write-tree)
  unset GIT_INDEX_FILE
  mkdir "$copy"
  # --touch: the files get the time of the extraction, not the commit's.
  git archive "$tree" | tar -x --touch -C "$copy"
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) "$copy/scripts/package.sh" >"$scratch/build.log" 2>&1 \
    || { cat "$scratch/build.log" >&2; fail "the second build failed"; }
fi
second=$(tail -n 1 "$scratch/build.log")
second=$copy/$second

# The library's packages beside it, each against its twin.
for library in "$(dirname "$(dirname "$deb")")"/library/*.deb; do
  twin=$(dirname "$(dirname "$second")")/library/$(basename "$library")
  cmp -s "$library" "$twin" || fail "two builds of the same source gave different packages: $library and $twin"
  echo "-- $(basename "$library"): identical in both builds"
done
if cmp -s "$deb" "$second"; then
  echo "-- the two packages are identical ($(sha256sum "$deb" | cut -c1-16)...)"
  exit 0
fi
# Say where they differ: the control data, or which installed files.
for package in "$deb" "$second"; do
  dir=$scratch/x$([ "$package" = "$deb" ] && echo 1 || echo 2)
  mkdir -p "$dir/root"
  dpkg-deb -x "$package" "$dir/root"
  dpkg-deb -e "$package" "$dir/root/DEBIAN"
  dpkg-deb --fsys-tarfile "$package" | tar -tv --full-time >"$dir/listing"
done
diff "$scratch/x1/listing" "$scratch/x2/listing" >&2 || true
diff -rq "$scratch/x1/root" "$scratch/x2/root" >&2 || true
fail "two builds of the same source gave different packages: $deb and $second"
