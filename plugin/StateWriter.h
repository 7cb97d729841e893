#pragma once

#include "model/PatternLayout.h"
#include <juce_data_structures/juce_data_structures.h>
#include <string>
#include <unordered_map>
#include <vector>

// Writes a state container byte for byte as JUCE's copyXmlToBinary writes the
// XML of the state (one line, the default declaration, JUCE's escaping and
// number formats), but straight from the trees and the models: no XmlElement
// is built, so no attribute is looked up among those already set.
class StateWriter
{
public:
    // Values that replace or follow a tree node's own properties, as setting
    // them on its XML copy would: names in layout order, values alike.
    struct NodeValues
    {
        juce::ValueTree node;
        const PatternLayout::Node* layout = nullptr;
        std::vector<juce::var> values;
    };

    StateWriter();

    void openRoot (const juce::String& tag);
    void addAttribute (const juce::String& name, const juce::var& value);
    void addTree (const juce::ValueTree& tree, const std::vector<NodeValues>& replacements);
    void closeRoot (const juce::String& tag);

    // The container: magic, text length, text, a zero byte.
    void copyTo (juce::MemoryBlock& destination) const;

private:
    void writeNode (const juce::ValueTree& node, const std::vector<NodeValues>& replacements);
    void writeProperties (const juce::ValueTree& node, const NodeValues* replacement);
    void writeAttribute (const juce::String& name, const juce::var& value);
    void writeValue (const juce::var& value);
    void writeEscaped (const juce::String& text);
    void writeDouble (double value);

    std::string text;
    bool rootHasContent = false;
    std::unordered_map<juce::uint64, std::string> doubleTexts;
    std::vector<bool> used;
};
