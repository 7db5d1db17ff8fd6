#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and starts the main program.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build"
if [ -x "$build/bin/JOV" ]; then
  exec "$build/bin/JOV" "$@"
fi
echo "JOV has no window yet. Built:"
echo "  libraries: $(cd "$build/lib" && ls *.so 2>/dev/null | tr '\n' ' ')"
echo "  programs:  $(cd "$build/bin" && find . -maxdepth 1 -type f -executable -printf '%f ' | tr '\n' ' ')"
echo "  templates: $(cd "$build/bin/Bin" 2>/dev/null && ls | tr '\n' ' ')"
