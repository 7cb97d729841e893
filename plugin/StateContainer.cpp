#include "plugin/StateContainer.h"
#include <cstring>

std::string_view StateContainer::findText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto length = (juce::int64) (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0 || length > (juce::int64) sizeInBytes - headerSize)
        return {};

    // Like a JUCE string, the text ends at its first zero byte.
    std::string_view text (bytes + headerSize, (size_t) length);
    text = text.substr (0, text.find ('\0'));

    // JUCE's parser accepts a document cut inside its root tag; a saved state ends with one.
    const auto last = text.find_last_not_of (" \t\n\v\f\r");
    if (last == std::string_view::npos || text[last] != '>')
        return {};

    return text;
}
