#!/usr/bin/env bash
# Builds the libFuzzer targets of the archive readers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into their own build folder.
# Usage: tests/fuzz/build.sh [build-dir]       (default: build-fuzz beside the sources)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-"$here/build-fuzz"}
jobs=${JOV_FUZZ_JOBS:-4}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DJOV_BUILD_TESTS=OFF -DJOV_BUILD_BENCHMARKS=OFF -DJOV_BUILD_FUZZERS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_Flt fuzz_Gol fuzz_Rpt fuzz_Ddf fuzz_Import fuzz_PrintMan jov_templates 2>&1 | tail -n 20
# The report database's and the updater's readers.
cmake --build "$build" -j "$jobs" --target fuzz_ReportDb fuzz_Update 2>&1 | tail -n 20
