#pragma once

#include "plugin/XmlLimits.h"
#include <juce_core/juce_core.h>
#include <memory>

// The way every XML text from outside reaches a parser: the state, the preset
// archives, the settings file and the host's state wrapper. The text is first
// walked without recursion against the reader's limits (XmlTokenizer); only a
// text within them is handed to JUCE's parser, whose recursion per level is
// then bounded by the format's own depth.
class XmlGate
{
public:
    static bool admits (const char* utf8, size_t numBytes, const XmlLimits& limits);
    static bool admits (const juce::String& text, const XmlLimits& limits);

    // The parsed document, or nullptr when the text is over the limits or not
    // a document JUCE's parser reads without an error.
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, const XmlLimits& limits);
};
