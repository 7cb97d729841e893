#pragma once

#include "plugin/XmlLimits.h"
#include <juce_core/juce_core.h>
#include <string_view>

// What the tokenizer found, in document order. A false return stops the read
// and makes it fail.
class XmlTokenSink
{
public:
    virtual ~XmlTokenSink() = default;

    virtual bool openElement (std::string_view name, int depth) = 0;
    // The value as written between the quotes, entities not yet decoded.
    virtual bool attribute (std::string_view name, std::string_view rawValue) = 0;
    virtual bool closeElement (int depth) = 0;
};

// Walks an XML text once, front to back, with no recursion: a document is
// read in the same bounded stack however it nests. It knows comments, CDATA,
// processing instructions and quoted attribute values, so markup inside them
// is never taken for elements. It refuses, before any element beyond a limit
// reaches the sink, documents that are deeper, larger or longer than the
// limits, document type declarations, text that is not UTF-8, and any
// construct it does not read the way JUCE's XmlDocument would. Text between
// elements is skipped; what follows the root element is not read.
class XmlTokenizer
{
public:
    static bool read (const char* text, size_t numBytes, const XmlLimits& limits, XmlTokenSink& sink);

    // An attribute value or text with its entities replaced; false for an
    // entity JUCE's parser would not read as a character.
    static bool decode (std::string_view raw, juce::String& result);
};
