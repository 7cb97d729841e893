#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// Reads the XML of a saved state from the framework's binary container
// ("VC2!", a 32-bit little-endian text length, the UTF-8 text, a 0 byte).
// The blob comes from outside, so it is checked strictly: the length must be
// above 0 and fit inside the blob, the text must be valid UTF-8 and parse
// without an error, elements may nest only so deep, and document type
// declarations (entity definitions) are refused.
class StateContainer
{
public:
    static constexpr juce::uint32 magic = 0x21324356;   // "VC2!"
    static constexpr int headerSize = 8;

    // The framework's parser, tree and writer recurse once per level.
    static constexpr int maxNestingDepth = 32;

    static std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes);

    // Deepest element nesting of an XML text (tags counted, not validated).
    static int nestingDepth (const char* text, int numBytes) noexcept;
};
