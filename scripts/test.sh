#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
# pspp is only for the tests: the statistics comparisons check the reports' numbers against it, and
# JOV_REQUIRE_PSPP makes them fail rather than skip if it is missing.
"$here/scripts/setup.sh" "$build" pspp
export JOV_REQUIRE_PSPP=1
cd "$build"
# The tests leave nothing in the temporary folder: the run fails when they do.
QT_QPA_PLATFORM=offscreen bash "$here/scripts/ctest-clean-temp.sh" --output-on-failure -j "$(nproc)"
