#include "plugin/StateContainer.h"

std::unique_ptr<juce::XmlElement> StateContainer::readXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto length = (juce::int64) (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0 || length > (juce::int64) sizeInBytes - headerSize)
        return {};

    // The framework's parser decodes UTF-8 without bounds: a broken sequence
    // at the end of the text reads past it.
    if (! juce::CharPointer_UTF8::isValidString (bytes + headerSize, (int) length))
        return {};

    if (nestingDepth (bytes + headerSize, (int) length) > maxNestingDepth)
        return {};

    const auto text = juce::String::fromUTF8 (bytes + headerSize, (int) length);

    // The framework's parser accepts a document cut inside its root tag.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    // Entity definitions can expand without bound; a saved state never has them.
    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
        return {};

    juce::XmlDocument document (text);
    auto xml = document.getDocumentElement();
    if (xml == nullptr || document.getLastParseError().isNotEmpty())
        return {};

    return xml;
}

int StateContainer::nestingDepth (const char* text, int numBytes) noexcept
{
    int depth = 0, deepest = 0;

    for (int i = 0; i < numBytes && text[i] != 0; ++i)
    {
        if (text[i] == '<' && i + 1 < numBytes)
        {
            const char next = text[i + 1];
            if (next == '/')
                --depth;
            else if (next != '?' && next != '!')
                deepest = juce::jmax (deepest, ++depth);
        }
        else if (text[i] == '/' && i + 1 < numBytes && text[i + 1] == '>')
        {
            --depth;
        }
    }

    return deepest;
}
