/*
 * Runs XmlTokenizer over a text with a sink that accepts every element and objects only to
 * attribute values that do not decode; parse then hands an admitted text to JUCE's parser.
 */
#include "plugin/XmlGate.h"
#include "plugin/XmlTokenizer.h"

namespace
{
    // Checks what the parser would decode; the structure is the tokenizer's.
    class CheckingSink : public XmlTokenSink
    {
    public:
        bool openElement (std::string_view, int) override { return true; }
        bool closeElement (int) override { return true; }

        bool attribute (std::string_view, std::string_view rawValue) override
        {
            juce::String ignored;
            // Without '&' there is nothing to decode, so no string is built; otherwise only
            // decode's verdict counts.
            return rawValue.find ('&') == std::string_view::npos || XmlTokenizer::decode (rawValue, ignored);
        }
    };
}

bool XmlGate::admits (const char* utf8, size_t numBytes, const XmlLimits& limits)
{
    CheckingSink sink;
    return XmlTokenizer::read (utf8, numBytes, limits, sink);
}

bool XmlGate::admits (const juce::String& text, const XmlLimits& limits)
{
    return admits (text.toRawUTF8(), text.getNumBytesAsUTF8(), limits);
}

std::unique_ptr<juce::XmlElement> XmlGate::parse (const juce::String& text, const XmlLimits& limits)
{
    if (! admits (text, limits))
        return nullptr;

    juce::XmlDocument document (text);
    auto xml = document.getDocumentElement();
    // An error the parser recorded rejects the text even if an element came back.
    if (xml == nullptr || document.getLastParseError().isNotEmpty())
        return nullptr;

    return xml;
}
