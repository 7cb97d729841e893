#include "plugin/XmlTokenizer.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
    // Records the elements as the tokenizer reports them, one letter per event.
    struct TraceSink : XmlTokenSink
    {
        bool openElement (std::string_view name, int depth) override
        {
            trace += "<" + std::string (name) + std::to_string (depth);
            return true;
        }

        bool attribute (std::string_view name, std::string_view) override
        {
            trace += " " + std::string (name);
            return true;
        }

        bool closeElement (int depth) override
        {
            trace += ">" + std::to_string (depth);
            return true;
        }

        std::string trace;
    };

    // The same trace, of the elements JUCE's parser made.
    std::string traceOf (const juce::XmlElement& element, int depth)
    {
        auto trace = "<" + element.getTagName().toStdString() + std::to_string (depth);
        for (int i = 0; i < element.getNumAttributes(); ++i)
            trace += " " + element.getAttributeName (i).toStdString();
        for (const auto* child : element.getChildIterator())
            if (! child->isTextElement())
                trace += traceOf (*child, depth + 1);
        return trace + ">" + std::to_string (depth);
    }

    XmlLimits roomyLimits() { return { 64, 1000, 1 << 20 }; }

    // The text in a heap block of exactly its size, so a read past its end
    // is caught by the address sanitizer instead of meeting a terminator.
    bool readExactly (const std::string& text, TraceSink& sink)
    {
        const auto copy = std::make_unique<char[]> (text.size());
        std::copy (text.begin(), text.end(), copy.get());
        return XmlTokenizer::read (copy.get(), text.size(), roomyLimits(), sink);
    }
}

// Every construct the tokenizer knows, each once inside the root element.
static const std::string everyConstruct =
    "<?xml version=\"1.0\"?><!-- before --><root a=\"1\" b='&lt;x/&gt;'>"
    "text &amp; more<!-- <x> --><![CDATA[<y>]]><?pi <z> ?><leaf c=\"2\"/>"
    "<inner><deep/></inner></root>";

TEST (XmlTokenizer, ReadsEveryConstructInOrder)
{
    TraceSink sink;
    ASSERT_TRUE (readExactly (everyConstruct, sink));
    EXPECT_EQ (sink.trace, "<root1 a b<leaf2 c>2<inner2<deep3>3>2>1");
    EXPECT_EQ (traceOf (*juce::parseXML (juce::String (everyConstruct)), 1), sink.trace);
}

// A file cut anywhere (a broken download, a full disk) is refused, and the
// read never looks past the last byte it was given.
TEST (XmlTokenizer, EveryCutShortDocumentIsRefusedWithoutReadingPastItsEnd)
{
    for (size_t length = 0; length < everyConstruct.size(); ++length)
    {
        TraceSink sink;
        EXPECT_FALSE (readExactly (everyConstruct.substr (0, length), sink)) << "cut after " << length << " bytes";
    }
}

// Where JUCE's parser reads a construct in its own way, the tokenizer reads
// it the same way or refuses the document; what it admits, that parser reads
// into the same elements.
TEST (XmlTokenizer, ReadsTheStructureJuceReadsOrRefuses)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* trace;   // null when refused
    };

    const Case cases[] = {
        { "a comment's closing mark is looked for after its opening one", "<a><!--></a>--><b/></a>", "<a1<b2>2>1" },
        { "so is an instruction's", "<a><?></a>?><b/></a>", "<a1<b2>2>1" },
        { "an instruction followed by a tag", "<a><?p?> <b/></a>", "<a1<b2>2>1" },
        { "an instruction after text", "<a>x<?p?></a>", "<a1>1" },
        // That parser never returns from these.
        { "an instruction followed by text", "<a><?p?>x</a>", nullptr },
        { "an instruction followed by an entity", "<a><?p?>&amp;</a>", nullptr },
        { "text after spaces, comments and instructions", "<a><?p?> <!-- c --> <?q?>\nx</a>", nullptr },
    };

    for (const auto& c : cases)
    {
        TraceSink sink;
        const bool admitted = readExactly (c.text, sink);
        ASSERT_EQ (admitted, c.trace != nullptr) << c.name;
        if (! admitted)
            continue;

        EXPECT_EQ (sink.trace, c.trace) << c.name;
        const auto parsed = juce::parseXML (juce::String (c.text));
        ASSERT_NE (parsed, nullptr) << c.name;
        EXPECT_EQ (traceOf (*parsed, 1), c.trace) << c.name;
    }
}
