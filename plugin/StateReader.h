#pragma once

#include "model/PatternLayout.h"
#include "plugin/XmlLimits.h"
#include "plugin/XmlTokenizer.h"
#include <juce_data_structures/juce_data_structures.h>
#include <string>
#include <unordered_map>
#include <vector>

// Reads a state document into fresh trees of exactly the layout's shape: every
// known node at its known place, with its known properties, and the defaults
// for whatever the document leaves out. Unknown elements and properties are
// passed over and never copied. The values of each node are also kept in
// layout order, in a tree of the same shape, for the models to read without a
// lookup. A document the tokenizer refuses (too deep, too large, malformed)
// yields nothing.
class StateReader : private XmlTokenSink
{
public:
    // One node's values in layout order (its layout's defaults until one is read).
    struct Values
    {
        const PatternLayout::Node* layout = nullptr;
        std::vector<juce::var> read;
        std::vector<Values> children;

        const juce::var* data() const noexcept { return read.empty() ? layout->defaultValues.data() : read.data(); }
    };

    // The state's own depth, its elements with room for some unknown ones, and
    // a text far longer than any real state.
    static XmlLimits limits();

    explicit StateReader (const juce::String& rootTag);

    // False when the document is refused; then nothing below is meaningful.
    bool readText (const char* utf8, size_t numBytes);
    bool readXml (const juce::XmlElement& root);

    bool rootMatches() const noexcept { return rootMatched; }
    const juce::String* findRootAttribute (const juce::String& name) const;

    juce::ValueTree mainTree, scaleTree;
    Values mainValues, scaleValues;

private:
    struct Frame
    {
        const PatternLayout::Node* layout = nullptr;   // null: the element is passed over
        juce::ValueTree node;
        Values* values = nullptr;
        std::vector<bool> childrenSeen;
        std::vector<bool> propertiesSeen;
        int nextProperty = 0;
        bool isRoot = false;
    };

    bool openElement (std::string_view name, int depth) override;
    bool attribute (std::string_view name, std::string_view rawValue) override;
    bool closeElement (int depth) override;

    bool openRoot (std::string_view name);
    void openChild (std::string_view name);
    bool storeRootAttribute (std::string_view name, const juce::String& value);
    bool storeValue (std::string_view name, std::string_view rawValue, const juce::String* decoded);
    static Values describe (const PatternLayout::Node& layout);

    const juce::String rootTag;
    bool rootMatched = false;
    std::vector<Frame> frames;
    std::vector<juce::String> rootAttributes;
    std::unordered_map<std::string, size_t> rootAttributeIndex;
    bool mainTreeSeen = false, scaleTreeSeen = false;
};
