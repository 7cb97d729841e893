# Cross build for 32-bit Windows: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(QOVREL_MINGW_TRIPLE i686-w64-mingw32)
set(QOVREL_MINGW_PROCESSOR x86)
# Exports keep their plain names (GetPluginFactory, not GetPluginFactory@0),
# which is what hosts look up.
set(QOVREL_MINGW_EXTRA_LINK "-Wl,--kill-at")
# SSE arithmetic instead of the x87 unit's extended precision, so the 32-bit
# plug-in places every note at the same sample as the 64-bit one.
set(QOVREL_MINGW_EXTRA_COMPILE "-msse2 -mfpmath=sse")
include("${CMAKE_CURRENT_LIST_DIR}/windows/MingwToolchain.cmake")
