#!/usr/bin/env bash
# Sets up, builds and installs the plug-in into ~/.vst3 and ~/.vst, then loads
# the installed bundle in the test host, prints its identity and parameters,
# and plays four bars of a small drum pattern at 120 BPM, printing the MIDI.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh"
build="${QOVREL_BUILD_DIR:-$root/build}"
cmake --install "$build" --component plugin

bundle="$HOME/.vst3/QO-VREL free.vst3"
"$build/tools/qovrel-testhost" "$bundle" --info --params

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/qovrel-demostate" "$work/drums.state"
# Four bars of 4/4 at 120 BPM and 48 kHz: 16 beats of 24000 samples.
printf 'rate 48000\nblock 512\ntempo 120\nload %s\nplay\nrun 384000\n' "$work/drums.state" |
  "$build/tools/qovrel-testhost" "$bundle" --script -
