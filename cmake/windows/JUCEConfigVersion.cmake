# The same JUCE as Debian's package, usable for 32-bit and 64-bit targets
# (Debian's own version file turns 32-bit builds away).
set(PACKAGE_VERSION "7.0.5")
if(NOT PACKAGE_FIND_VERSION OR PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    set(PACKAGE_VERSION_EXACT TRUE)
else()
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
