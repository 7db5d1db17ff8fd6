#!/usr/bin/env bash
# Builds the programs (installing missing Debian packages first) and starts the main program.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
# Told before a build that could take many minutes: without a display Qt can only abort.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "JOV needs a desktop session (a display): run this command in a terminal of the desktop." >&2
  exit 1
fi
"$here/scripts/setup.sh" programs "$build"
if [ ! -x "$build/bin/JOV" ]; then
  echo "The build did not make $build/bin/JOV." >&2
  exit 1
fi
exec "$build/bin/JOV" "$@"
