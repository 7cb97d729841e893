# Debian's JUCE, and a helper that compiles a set of JUCE modules once into a
# static library whose settings every target linking it inherits.
set(QOVREL_JUCE_PLATFORM_DEFINITIONS "")
set(QOVREL_JUCE_PLATFORM_LIBRARIES "")
set(QOVREL_VST2_SDK_DIR /usr/include)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  include("${CMAKE_CURRENT_LIST_DIR}/windows/QovrelJuceWindows.cmake")
endif()
find_package(JUCE CONFIG REQUIRED)

set(QOVREL_JUCE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_MODAL_LOOPS_PERMITTED=0
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

function(qovrel_hide_symbols target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN TRUE)
endfunction()

# qovrel_add_juce_library(name [NO_DSP] [DEFINITIONS extra...] [MODULES extra...])
# NO_DSP leaves out juce_dsp and the audio formats it pulls in, for libraries
# that only host plug-ins.
function(qovrel_add_juce_library name)
  cmake_parse_arguments(ARG "NO_DSP" "" "DEFINITIONS;MODULES" ${ARGN})
  set(dsp_modules juce::juce_dsp)
  if(ARG_NO_DSP)
    set(dsp_modules)
  endif()
  add_library(${name} STATIC)
  target_link_libraries(${name}
    PRIVATE
      juce::juce_core juce::juce_events juce::juce_data_structures
      juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
      juce::juce_audio_basics juce::juce_audio_processors ${dsp_modules}
      ${ARG_MODULES}
    PUBLIC
      juce::juce_recommended_config_flags)
  target_compile_definitions(${name} PUBLIC
    ${QOVREL_JUCE_DEFINITIONS} ${QOVREL_JUCE_PLATFORM_DEFINITIONS} ${ARG_DEFINITIONS})
  if(QOVREL_JUCE_PLATFORM_LIBRARIES)
    target_link_libraries(${name} PUBLIC ${QOVREL_JUCE_PLATFORM_LIBRARIES})
  endif()
  # Targets linking the library see the module headers and the same settings
  # the modules were compiled with.
  target_include_directories(${name} INTERFACE
    $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} INTERFACE
    $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  # Debian's JUCE decodes images through the system libraries; they must
  # follow the modules on the link line.
  if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(${name} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
  endif()
  qovrel_hide_symbols(${name})
endfunction()
