#!/usr/bin/env bash
# Builds the state fuzzer with clang and runs it for a bounded time (seconds,
# default 60) on a seed corpus of real states. Crash inputs are kept in
# tests/fuzz/regressions/, which the regular test suite replays.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${QOVREL_FUZZ_BUILD_DIR:-$root/build-fuzz}"

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh: clang++ is needed for libFuzzer (Debian package clang)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOVREL_FUZZ=ON -DQOVREL_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target qovrel_state_fuzzer --parallel "$(nproc)"

corpus="$build/state-corpus"
rm -rf "$corpus"
"$build/tests/fuzz/qovrel_state_fuzzer" "--make-seeds=$corpus"

regressions="$root/tests/fuzz/regressions"
mkdir -p "$regressions"
"$build/tests/fuzz/qovrel_state_fuzzer" "$corpus" \
  -max_total_time="$seconds" -max_len=200000 -timeout=20 -rss_limit_mb=4096 \
  -artifact_prefix="$regressions/" -print_final_stats=1
