#!/usr/bin/env bash
# Sets up, builds and installs the plug-in into ~/.vst3 and ~/.vst, then plays
# a few bars of the default pattern through the test host and prints the MIDI.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh"
build="${QOVREL_BUILD_DIR:-$root/build}"
cmake --install "$build" --component plugin
"$build/tools/qovrel-testhost" "$HOME/.vst3/QO-VREL free.vst3" --info --params --play --bpm 120 --bars 4
