#pragma once

#include <juce_core/juce_core.h>
#include <string_view>

// The framework's binary container of a saved state ("VC2!", a 32-bit
// little-endian text length, the UTF-8 text, a 0 byte). The blob comes from
// outside, so it is checked strictly: the length must be above 0 and fit
// inside the blob, and the text must end with a tag. What the text holds is
// the XML readers' business (XmlTokenizer).
class StateContainer
{
public:
    static constexpr juce::uint32 magic = 0x21324356;   // "VC2!"
    static constexpr int headerSize = 8;

    // The text of a container, or an empty view when the blob is not one.
    static std::string_view findText (const void* data, int sizeInBytes);
};
