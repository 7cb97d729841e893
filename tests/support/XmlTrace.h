#pragma once

#include "plugin/XmlTokenizer.h"
#include <juce_core/juce_core.h>
#include <string>

// One line for the elements of a document, as the tokenizer reports them or
// as JUCE's parser builds them, so the two readings can be compared:
// "<name depth" and its attributes as ` name="decoded value"`, then ">depth"
// when it closes. Text is left out.
namespace XmlTrace
{
    inline std::string attribute (std::string_view name, const juce::String& value)
    {
        return " " + std::string (name) + "=\"" + value.toStdString() + "\"";
    }

    class Sink : public XmlTokenSink
    {
    public:
        bool openElement (std::string_view name, int depth) override
        {
            trace += "<" + std::string (name) + std::to_string (depth);
            return true;
        }

        // Refuses a value the parser would not decode, as the gate does.
        bool attribute (std::string_view name, std::string_view rawValue) override
        {
            juce::String value;
            if (! XmlTokenizer::decode (rawValue, value))
                return false;
            trace += XmlTrace::attribute (name, value);
            return true;
        }

        bool closeElement (int depth) override
        {
            trace += ">" + std::to_string (depth);
            return true;
        }

        std::string trace;
    };

    inline std::string of (const juce::XmlElement& element, int depth = 1)
    {
        auto trace = "<" + element.getTagName().toStdString() + std::to_string (depth);
        for (int i = 0; i < element.getNumAttributes(); ++i)
            trace += attribute (element.getAttributeName (i).toStdString(), element.getAttributeValue (i));
        for (const auto* child : element.getChildIterator())
            if (! child->isTextElement())
                trace += of (*child, depth + 1);
        return trace + ">" + std::to_string (depth);
    }

    // Empty when the tokenizer refuses the text, when JUCE's parser refuses
    // it, or when both read the same elements; otherwise the two traces.
    // The limits are shallow, so that a deeper reading by the parser shows
    // as a difference long before its recursion could hurt.
    inline std::string readingsDiffer (const char* text, size_t size)
    {
        Sink sink;
        if (! XmlTokenizer::read (text, size, { 8, 4096, 1 << 20 }, sink))
            return {};

        const auto parsed = juce::parseXML (juce::String::fromUTF8 (text, (int) size));
        if (parsed == nullptr || of (*parsed) == sink.trace)
            return {};

        return "tokenizer: " + sink.trace + "\nparser:    " + of (*parsed);
    }
}
