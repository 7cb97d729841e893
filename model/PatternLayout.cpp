/*
 * Describes the default main and scale trees once, as nested nodes that also hold their names as
 * text, so that pattern data can be matched by index. describe pairs properties and defaultValues
 * by position, and findProperty and findChild turn a name into a position. readValues and
 * writeValues follow the same order, so a vector filled by one suits the other when both get the
 * same node layout.
 */
#include "model/PatternLayout.h"
#include "model/PatternTree.h"
#include <cstring>

namespace
{
    juce::ValueTree defaultMainTree()
    {
        auto tree = PatternTree::createMainTree();
        PatternTree::addMacroButtonModes (tree);
        return tree;
    }

    bool sameText (const std::string& text, std::string_view other) noexcept
    {
        // The length test comes first so that memcmp stays inside both texts.
        return text.size() == other.size() && std::memcmp (text.data(), other.data(), other.size()) == 0;
    }
}

const PatternLayout& PatternLayout::get()
{
    static const PatternLayout layout;
    return layout;
}

// Members are initialised in declaration order, not in the order written here, so both default
// trees must be declared before the nodes that describe them.
PatternLayout::PatternLayout()
    : mainTreeDefaults (defaultMainTree()),
      scaleTreeDefaults (PatternTree::createScaleTree()),
      mainTree (describe (mainTreeDefaults)),
      scaleTree (describe (scaleTreeDefaults))
{
}

PatternLayout::Node PatternLayout::describe (const juce::ValueTree& tree)
{
    Node node;
    node.type = tree.getType();
    node.typeText = node.type.toString().toStdString();

    node.properties.reserve ((size_t) tree.getNumProperties());
    node.defaultValues.reserve ((size_t) tree.getNumProperties());
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree[name];
        node.properties.push_back ({ name, name.toString().toStdString(), value.toString().toStdString() });
        node.defaultValues.push_back (value);
    }

    for (size_t i = 0; i < node.properties.size(); ++i)
        node.positions.emplace (node.properties[i].nameText, (int) i);

    // Our own tree, five levels deep: recursion is bounded here.
    node.children.reserve ((size_t) tree.getNumChildren());
    for (const auto& child : tree)
        node.children.push_back (describe (child));

    return node;
}

int PatternLayout::Node::findProperty (std::string_view name, int hint) const
{
    // The hint is where the caller expects the property; a wrong one, such as -1, only costs the
    // map lookup.
    if (juce::isPositiveAndBelow (hint, (int) properties.size()) && sameText (properties[(size_t) hint].nameText, name))
        return hint;

    const auto found = positions.find (name);
    return found != positions.end() ? found->second : -1;
}

int PatternLayout::Node::findChild (std::string_view childType) const noexcept
{
    for (size_t i = 0; i < children.size(); ++i)
        if (sameText (children[i].typeText, childType))
            return (int) i;

    return -1;
}

void PatternLayout::readValues (const juce::ValueTree& node, const Node& layout, std::vector<juce::var>& values)
{
    values.resize (layout.properties.size());
    for (size_t i = 0; i < layout.properties.size(); ++i)
    {
        const auto* value = node.getPropertyPointer (layout.properties[i].name);
        // A missing property becomes a void value, which also clears anything left in the vector
        // from an earlier node.
        values[i] = value != nullptr ? *value : juce::var();
    }
}

void PatternLayout::writeValues (juce::XmlElement& element, const Node& layout, const std::vector<juce::var>& values)
{
    // Needs a value for each layout property; a void one is written as an empty attribute.
    for (size_t i = 0; i < layout.properties.size(); ++i)
        element.setAttribute (layout.properties[i].name, values[i].toString());
}
