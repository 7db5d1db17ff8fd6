#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
# Only for the tests: pspp, against which the statistics comparisons check the reports' numbers
# (JOV_REQUIRE_PSPP makes them fail rather than skip if it is missing); the CUPS scheduler (cups,
# with cups-bsd) that the print tests start privately, never the machine's; ImageMagick and
# poppler-utils, which read back the pictures and PDF files the program writes; the sqlite3 shell;
# the C library's locale sources (locales), whose collation the program's text order is checked
# against (JOV_REQUIRE_LOCALES makes those comparisons fail rather than skip without them); xvfb,
# the X server of their own on which the close tests meet a window destroyed by the X server.
"$here/scripts/setup.sh" everything "$build" pspp cups cups-bsd imagemagick poppler-utils sqlite3 locales xvfb
export JOV_REQUIRE_PSPP=1
export JOV_REQUIRE_LOCALES=1
cd "$build"
# The tests leave nothing in the temporary folder: the run fails when they do.
QT_QPA_PLATFORM=offscreen bash "$here/scripts/ctest-clean-temp.sh" --output-on-failure -j "$(nproc)"
