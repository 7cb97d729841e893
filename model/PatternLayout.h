#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The pattern tree and the scale tree as a fresh instance builds them, read
// once into tables: for every node its type, its properties in creation order
// (name, default value and the text the default is saved as) and its children.
// Readers that know the layout look values up by position instead of by name.
class PatternLayout
{
public:
    struct Property
    {
        juce::Identifier name;
        std::string nameText;
        std::string defaultText;
    };

    struct Node
    {
        juce::Identifier type;
        std::string typeText;
        std::vector<Property> properties;
        std::vector<juce::var> defaultValues;   // in the order of the properties
        std::vector<Node> children;

        // Position of the property of that name, or -1; tries the hint first.
        int findProperty (std::string_view name, int hint) const;
        int findChild (std::string_view type) const noexcept;

        // Names to positions, over the strings above (which never move).
        std::unordered_map<std::string_view, int> positions;
    };

    static const PatternLayout& get();

    // The default trees the tables were read from; copies make fresh trees.
    const juce::ValueTree mainTreeDefaults;
    const juce::ValueTree scaleTreeDefaults;

    const Node mainTree;
    const Node scaleTree;

    // Fetches the values of a node in layout order; a missing property is void.
    static void readValues (const juce::ValueTree& node, const Node& layout, std::vector<juce::var>& values);

    // Sets values in layout order as attributes: replaced in place, or appended.
    static void writeValues (juce::XmlElement& element, const Node& layout, const std::vector<juce::var>& values);

private:
    PatternLayout();
    static Node describe (const juce::ValueTree& tree);
};
