#!/usr/bin/env bash
# Cross-builds the four Windows deliverables with mingw-w64 (x64 and x86, VST3
# and VST2) and tests each one under wine with the Windows test host, editor
# included (on a virtual display). Every deliverable must also show a host the
# same listing (parameters, played MIDI, saved state, editor size) as the others.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${QOVREL_WINDOWS_BUILD_DIR:-$root/build-windows}"
product="QO-VREL free"

# No Mono or Gecko installs, and no crash debugger: a crashing host must end
# with a failure, not wait in winedbg.
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver

build() {
  local arch="$1" started=$SECONDS
  cmake -S "$root" -B "$out/$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" > "$out/$arch-configure.log"
  cmake --build "$out/$arch" --parallel "$(nproc)" > "$out/$arch-build.log" 2>&1 \
    || { tail -n 40 "$out/$arch-build.log"; echo "windows: the $arch build failed"; exit 1; }
  echo "windows: built $arch in $((SECONDS - started)) s"
}

if [ "${1:-}" != "--test-on-display" ]; then
  bash "$root/tools/setup.sh"
  mkdir -p "$out"
  build x86_64
  build i686
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$wine64" wineboot -i > "$out/wineboot.log" 2>&1
  fi
  # The tests run on a display of their own; a wine server still bound to
  # another display must be gone first.
  "$wineserver" -w
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "${BASH_SOURCE[0]}" --test-on-display
fi

# Wine maps drive Z: to the root of the file system.
windows_path() { local p="$1"; echo "Z:${p//\//\\}"; }

passed=0
failed=0
listings=()
run_host() {
  local wine="$1" arch="$2" format="$3" plugin="$4" name="$5"
  local listing="$out/listing-$name.txt" log="$out/host-$name.log"
  rm -f "$listing"
  local status=0
  timeout 300 "$wine" "$out/$arch/tools/wintesthost/qovrel-wintesthost.exe" "$format" \
    "$(windows_path "$plugin")" "$(windows_path "$listing")" > "$log.raw" 2>&1 || status=$?
  # Windows programs end their lines with CR LF.
  tr -d '\r' < "$log.raw" > "$log"
  grep -v " ok   " "$log" || true
  local summary
  summary=$(grep -E "^\[$format\] [0-9]+ passed, [0-9]+ failed$" "$log" | tail -n 1 || true)
  if [ -z "$summary" ] || [ "$status" -ne 0 ]; then
    echo "windows: FAIL $name (exit $status)"
    [ -n "$summary" ] || failed=$((failed + 1))
  fi
  if [ -n "$summary" ]; then
    passed=$((passed + $(echo "$summary" | sed -E 's/.* ([0-9]+) passed.*/\1/')))
    failed=$((failed + $(echo "$summary" | sed -E 's/.*, ([0-9]+) failed/\1/')))
  fi
  listings+=("$listing")
}

started=$SECONDS
artefacts64="$out/x86_64/QovrelFree_artefacts/Release"
artefacts32="$out/i686/QovrelFree_artefacts/Release"
# Hosts load the module file inside the bundle.
run_host "$wine64" x86_64 vst3 "$artefacts64/VST3/$product(x64).vst3/Contents/x86_64-win/$product(x64).vst3" "x64-vst3"
run_host "$wine64" x86_64 vst2 "$artefacts64/VST/$product(x64).dll" "x64-vst2"
run_host "$wine32" i686 vst3 "$artefacts32/VST3/$product.vst3/Contents/x86-win/$product.vst3" "x86-vst3"
run_host "$wine32" i686 vst2 "$artefacts32/VST/$product.dll" "x86-vst2"
# The wine server leaves before the display does.
"$wineserver" -w

for listing in "${listings[@]:1}"; do
  if [ -f "${listings[0]}" ] && [ -f "$listing" ] && cmp -s "${listings[0]}" "$listing"; then
    passed=$((passed + 1))
  else
    echo "windows: FAIL $(basename "$listing") differs from $(basename "${listings[0]}")"
    { [ -f "${listings[0]}" ] && [ -f "$listing" ] && diff "${listings[0]}" "$listing" | cut -c1-300 | head -n 20; } || true
    failed=$((failed + 1))
  fi
done
echo "windows: tested under wine in $((SECONDS - started)) s"

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
