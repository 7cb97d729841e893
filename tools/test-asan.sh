#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan into build-asan/ and runs
# the suite there once more. Any report fails its test: UBSan stops at its
# first finding, and leaks at exit count. The tests that replace malloc are
# not built here (the sanitizer owns the allocator).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QOVREL_ASAN_BUILD_DIR:-$root/build-asan}"
# A sanitizer build of JUCE's larger modules takes about 2 GB a compile.
jobs="${QOVREL_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
bash "$root/tools/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQOVREL_SANITIZE=address,undefined > /dev/null
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Editor tests need an X display; xvfb-run gives them one of their own.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900
