#include "plugin/XmlTokenizer.h"
#include "tests/support/XmlTrace.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
    XmlLimits roomyLimits() { return { 64, 1000, 1 << 20 }; }

    // The text in a heap block of exactly its size, so a read past its end
    // is caught by the address sanitizer instead of meeting a terminator.
    bool readExactly (const std::string& text, XmlTrace::Sink& sink)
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
    XmlTrace::Sink sink;
    ASSERT_TRUE (readExactly (everyConstruct, sink));
    EXPECT_EQ (sink.trace, "<root1 a=\"1\" b=\"<x/>\"<leaf2 c=\"2\">2<inner2<deep3>3>2>1");
    EXPECT_EQ (XmlTrace::of (*juce::parseXML (juce::String (everyConstruct))), sink.trace);
}

// A file cut anywhere (a broken download, a full disk) is refused, and the
// read never looks past the last byte it was given.
TEST (XmlTokenizer, EveryCutShortDocumentIsRefusedWithoutReadingPastItsEnd)
{
    for (size_t length = 0; length < everyConstruct.size(); ++length)
    {
        XmlTrace::Sink sink;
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
        { "characters of two, three and four bytes", "<a t=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB9\"/>",
          "<a1 t=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB9\">1" },
        // That parser decodes a character written with too many bytes to the
        // character itself: markup to it, text to a walk over bytes.
        { "a '<' written in two bytes", "<a>\xC0\xBC" "b/></a>", nullptr },
        { "a '<' written in three bytes", "<a>\xE0\x80\xBC" "b/></a>", nullptr },
        { "a '<' written in four bytes", "<a>\xF0\x80\x80\xBC" "b/></a>", nullptr },
    };

    for (const auto& c : cases)
    {
        XmlTrace::Sink sink;
        const bool admitted = readExactly (c.text, sink);
        ASSERT_EQ (admitted, c.trace != nullptr) << c.name;
        if (! admitted)
            continue;

        EXPECT_EQ (sink.trace, c.trace) << c.name;
        const auto parsed = juce::parseXML (juce::String (c.text));
        ASSERT_NE (parsed, nullptr) << c.name;
        EXPECT_EQ (XmlTrace::of (*parsed), c.trace) << c.name;
    }
}

// Replays every kept input of the fuzzer that holds the tokenizer against
// JUCE's parser.
TEST (XmlTokenizer, KeptFuzzInputsReadAsJuceReadsThem)
{
    const auto folder = juce::File (QOVREL_SOURCE_DIR).getChildFile ("tests/fuzz/regressions-gate");
    const auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (inputs.isEmpty());

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));
        EXPECT_EQ (XmlTrace::readingsDiffer (static_cast<const char*> (bytes.getData()), bytes.getSize()), "")
            << input.getFileName();
    }
}

// Runs of ASCII are passed quickly; an overlong character is still found at
// any place among them, and a well-formed one is still let through.
TEST (XmlTokenizer, AnOverlongCharacterIsFoundAtAnyPlaceInTheText)
{
    for (size_t padding = 0; padding <= 17; ++padding)
    {
        const std::string before = "<a>" + std::string (padding, 'x');
        XmlTrace::Sink overlong, wellFormed;
        EXPECT_FALSE (readExactly (before + "\xC0\xBC" "b/></a>", overlong)) << padding;
        EXPECT_TRUE (readExactly (before + "\xC3\xA9" "b</a>", wellFormed)) << padding;
    }
}
