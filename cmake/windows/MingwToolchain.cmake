# Shared part of the mingw-w64 cross toolchains; the arch files set
# QOVREL_MINGW_TRIPLE and QOVREL_MINGW_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QOVREL_MINGW_PROCESSOR})

# The -posix compilers: std::thread and std::mutex need the posix thread model.
set(CMAKE_C_COMPILER ${QOVREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QOVREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QOVREL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QOVREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's package config lives on the build machine, not in the mingw root.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A plug-in DLL must load on a machine without mingw's runtime DLLs. Plug-in
# formats are MODULE libraries, so the module flags need this as well.
set(QOVREL_MINGW_STATIC "-static -static-libgcc -static-libstdc++")
set(CMAKE_C_FLAGS_INIT "${QOVREL_MINGW_EXTRA_COMPILE}")
set(CMAKE_CXX_FLAGS_INIT "${QOVREL_MINGW_EXTRA_COMPILE}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QOVREL_MINGW_STATIC} ${QOVREL_MINGW_EXTRA_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QOVREL_MINGW_STATIC} ${QOVREL_MINGW_EXTRA_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QOVREL_MINGW_STATIC} ${QOVREL_MINGW_EXTRA_LINK}")
