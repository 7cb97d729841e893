#!/usr/bin/env bash
# Builds the fuzzer of the plug-in's XML readers with clang and runs each
# reader (state, preset archive, settings file, and the tokenizer against
# JUCE's parser) for a share of a bounded time (seconds in all, default 60)
# on a seed corpus of real and hostile inputs.
# Crash inputs are kept in tests/fuzz/regressions/ (state blobs) and in
# tests/fuzz/regressions-<reader>/ for the others.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${QOVREL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
readers=(state preset settings gate)
share=$(( seconds / ${#readers[@]} ))
if (( share < 1 )); then share=1; fi

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh: clang++ is needed for libFuzzer (Debian package clang)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOVREL_FUZZ=ON -DQOVREL_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target qovrel_state_fuzzer --parallel "$(nproc)"

for reader in "${readers[@]}"; do
  corpus="$build/$reader-corpus"
  rm -rf "$corpus"
  QOVREL_FUZZ_READER="$reader" "$build/tests/fuzz/qovrel_state_fuzzer" "--make-seeds=$corpus"

  if [[ "$reader" == state ]]; then
    regressions="$root/tests/fuzz/regressions"
  else
    regressions="$root/tests/fuzz/regressions-$reader"
  fi
  mkdir -p "$regressions"
  # The kept inputs join the seeds; new finds go to the first folder only.
  QOVREL_FUZZ_READER="$reader" "$build/tests/fuzz/qovrel_state_fuzzer" "$corpus" "$regressions" \
    -max_total_time="$share" -max_len=200000 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$regressions/" -print_final_stats=1
done
