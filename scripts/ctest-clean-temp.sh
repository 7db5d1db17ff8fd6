#!/usr/bin/env bash
# Runs ctest with the given arguments (in the current folder, a build tree) with TMPDIR set to a
# fresh empty folder, and fails when the tests left anything in it, naming what they left. The
# folder is removed at the end either way, so the temporary folder holds what it held before.
#
#   cd build && bash ../scripts/ctest-clean-temp.sh --output-on-failure -j 6 -R PrintMan
set -uo pipefail
temp=$(mktemp -d "${TMPDIR:-/tmp}/jov-tests.XXXXXX") || exit 1
# Passable for other users as /tmp is: some tests hand work to one (see ReachableByOthers.h).
chmod 0711 "$temp"
trap 'rm -rf "$temp"' EXIT
TMPDIR="$temp" ctest "$@"
status=$?
if [ -n "$(find "$temp" -mindepth 1 -maxdepth 1 -print -quit)" ]; then
  echo "The tests left these in the temporary folder ($(du -sh "$temp" | cut -f1)):" >&2
  find "$temp" -mindepth 1 -maxdepth 1 -printf '%P\n' | sort | head -n 200 | while read -r entry; do
    echo "  $entry: $(find "$temp/$entry" -not -type d | wc -l) files, $(du -sh "$temp/$entry" | cut -f1)" \
         "$(find "$temp/$entry" -mindepth 1 -printf '%P ' | head -c 120)" >&2
  done
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
