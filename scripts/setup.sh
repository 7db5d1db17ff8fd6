#!/usr/bin/env bash
# Installs the Debian packages a build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh programs|everything [build-dir [extra-package...]]
#   programs    the programs alone, as the run command needs them
#   everything  the programs, the tests, the benchmarks and the user guide's pictures (which
#               the tests draw), as the test command needs them
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
  programs) with_tests=OFF ;;
  everything) with_tests=ON ;;
  *) echo "Usage: scripts/setup.sh programs|everything [build-dir [extra-package...]]" >&2; exit 2 ;;
esac
shift
build=${1:-"$here/build"}
shift $(( $# > 0 ? 1 : 0 ))

# libqt6svg6 carries Qt's SVG icon engine, which draws the toolbar pictures; libcups2-dev is the
# client library through which the print manager hands its pages to the machine's print queues.
# GoogleTest and Google Benchmark come only with the tests; what only running the tests needs (a
# print scheduler of their own, pspp, the tools that read back pictures and PDF files) the test
# command passes as extra packages, so that starting the program installs no print service and
# nothing else it does not use.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6svg6 libsqlite3-dev
          fonts-dejavu-core ccache python3 libcups2-dev)
# libxcb1-dev: the close tests destroy a window as another X client would.
if [ "$with_tests" = ON ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev)
fi
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Installing them needs root, and sudo is not installed. As root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      echo "then run this command again." >&2
      exit 1
    fi
    sudo_cmd="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  # Through env: sudo drops the caller's environment.
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Both options every time: the run and the test command may share one build folder, and each
# leaves its choice in the folder's cache for the other to find.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DJOV_BUILD_TESTS="$with_tests" -DJOV_BUILD_BENCHMARKS="$with_tests" >/dev/null
cmake --build "$build" -j "$(nproc)"
