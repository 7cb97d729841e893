#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh"
build="${QOVREL_BUILD_DIR:-$root/build}"
# Editor tests need an X display; xvfb-run gives them one of their own.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
