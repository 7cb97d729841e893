# Prepares Debian's JUCE for a mingw-w64 cross build. The installed modules
# stay untouched: a copy in the build tree gets the project's patches, and a
# package config of our own points JUCE at that copy.
set(QOVREL_JUCE_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5")
set(QOVREL_JUCEAIDE "/usr/lib/x86_64-linux-gnu/juce/juceaide")
set(QOVREL_JUCE_INSTALLED_MODULES "/usr/share/juce/modules")
set(QOVREL_JUCE_WINDOWS_DIR "${CMAKE_BINARY_DIR}/juce-windows")
set(QOVREL_JUCE_MODULES_COPY "${QOVREL_JUCE_WINDOWS_DIR}/modules")

foreach(required IN ITEMS "${QOVREL_JUCE_CMAKE_DIR}/JUCEUtils.cmake" "${QOVREL_JUCEAIDE}"
                          "${QOVREL_JUCE_INSTALLED_MODULES}/juce_core/juce_core.h")
    if(NOT EXISTS "${required}")
        message(FATAL_ERROR "Debian's JUCE is missing (${required}): run tools/setup.sh")
    endif()
endforeach()

find_program(QOVREL_PATCH patch REQUIRED)
file(GLOB QOVREL_JUCE_PATCHES "${CMAKE_CURRENT_LIST_DIR}/patches/*.patch")
list(SORT QOVREL_JUCE_PATCHES)

# The copy is made again whenever a patch changes, so it always matches them.
set(stamp_text "")
foreach(patch_file IN LISTS QOVREL_JUCE_PATCHES)
    file(SHA256 "${patch_file}" patch_hash)
    string(APPEND stamp_text "${patch_file} ${patch_hash}\n")
endforeach()
set(stamp_file "${QOVREL_JUCE_WINDOWS_DIR}/patched.stamp")
set(old_stamp_text "")
if(EXISTS "${stamp_file}")
    file(READ "${stamp_file}" old_stamp_text)
endif()

if(NOT old_stamp_text STREQUAL stamp_text)
    message(STATUS "Copying JUCE modules for Windows into ${QOVREL_JUCE_MODULES_COPY}")
    file(REMOVE_RECURSE "${QOVREL_JUCE_WINDOWS_DIR}")
    file(MAKE_DIRECTORY "${QOVREL_JUCE_WINDOWS_DIR}")
    file(COPY "${QOVREL_JUCE_INSTALLED_MODULES}/" DESTINATION "${QOVREL_JUCE_MODULES_COPY}"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
         DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                               WORLD_READ WORLD_EXECUTE)
    foreach(patch_file IN LISTS QOVREL_JUCE_PATCHES)
        execute_process(
            COMMAND "${QOVREL_PATCH}" -p1 --forward --batch --quiet -i "${patch_file}"
            WORKING_DIRECTORY "${QOVREL_JUCE_MODULES_COPY}"
            RESULT_VARIABLE patch_result)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "Patch ${patch_file} does not apply to ${QOVREL_JUCE_INSTALLED_MODULES}")
        endif()
    endforeach()
    file(WRITE "${stamp_file}" "${stamp_text}")
endif()

set(package_dir "${QOVREL_JUCE_WINDOWS_DIR}/package")
configure_file("${CMAKE_CURRENT_LIST_DIR}/JUCEConfig.cmake.in" "${package_dir}/JUCEConfig.cmake" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/JUCEConfigVersion.cmake" "${package_dir}/JUCEConfigVersion.cmake" COPYONLY)
set(JUCE_DIR "${package_dir}" CACHE PATH "JUCE package for the Windows cross build" FORCE)

# The VST2 client's headers (fst) on their own, so that no Linux system header
# joins the Windows include path.
set(QOVREL_VST2_SDK_DIR "${QOVREL_JUCE_WINDOWS_DIR}/vst2sdk")
file(COPY /usr/include/pluginterfaces/fst/ DESTINATION "${QOVREL_VST2_SDK_DIR}/pluginterfaces/vst2.x")

# The lock-free queue is header-only; it joins the Windows include path the
# same way, on its own.
set(QOVREL_CONCURRENTQUEUE_INCLUDE_DIR "${QOVREL_JUCE_WINDOWS_DIR}/concurrentqueue-include")
file(COPY /usr/include/concurrentqueue DESTINATION "${QOVREL_CONCURRENTQUEUE_INCLUDE_DIR}")

# JUCE's image loaders compile without libpng and libjpeg (none exist for
# mingw); zlib comes from mingw's own package.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
set(QOVREL_JUCE_PLATFORM_DEFINITIONS QOVREL_WITHOUT_IMAGE_CODECS=1 ZLIB_CONST)
set(QOVREL_JUCE_PLATFORM_LIBRARIES ZLIB::ZLIB)
