/*
 * Gathers the values the checks compare a loaded plug-in with: the names and version come from
 * build macros, and the class IDs share the manufacturer and plug-in codes.
 */
#pragma once

#include "pluginterfaces/base/funknown.h"

// What the deliverables must show a host; the values come from the build.
namespace Expected
{
    inline constexpr const char* productName = QOVREL_PRODUCT_NAME;
    inline constexpr const char* vendor = QOVREL_COMPANY_NAME;
    inline constexpr const char* version = QOVREL_VERSION_STRING;
    inline constexpr long long versionCode = QOVREL_VERSION_CODE;
    inline constexpr long long numParameters = 107;

    // Packs the first character into the top byte, so "ABCD" gives 0x41424344. Taking an array of
    // exactly five rejects a literal of another length, and going through unsigned char keeps a
    // character above 0x7f from sign-extending over the higher bytes.
    constexpr Steinberg::uint32 fourCharCode (const char (&code)[5])
    {
        return ((Steinberg::uint32) (unsigned char) code[0] << 24) | ((Steinberg::uint32) (unsigned char) code[1] << 16)
             | ((Steinberg::uint32) (unsigned char) code[2] << 8) | (Steinberg::uint32) (unsigned char) code[3];
    }

    inline constexpr Steinberg::uint32 manufacturerCode = fourCharCode (QOVREL_MANUFACTURER_CODE);
    inline constexpr Steinberg::uint32 pluginCode = fourCharCode (QOVREL_PLUGIN_CODE);

    inline Steinberg::FUID componentClassId()  { return Steinberg::FUID (0xABCDEF01, 0x9182FAEB, manufacturerCode, pluginCode); }
    inline Steinberg::FUID controllerClassId() { return Steinberg::FUID (0xABCDEF01, 0x1234ABCD, manufacturerCode, pluginCode); }
}
