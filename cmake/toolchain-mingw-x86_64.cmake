# Cross build for 64-bit Windows: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake
set(QOVREL_MINGW_TRIPLE x86_64-w64-mingw32)
set(QOVREL_MINGW_PROCESSOR x86_64)
set(QOVREL_MINGW_EXTRA_LINK "")
include("${CMAKE_CURRENT_LIST_DIR}/windows/MingwToolchain.cmake")
