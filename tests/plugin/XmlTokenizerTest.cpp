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
