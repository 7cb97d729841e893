/*
 * Reads a state document into two trees and a matching set of values, either from text, where the
 * tokenizer calls back, or from an XmlElement walked here. Both routes meet in openElement,
 * storeValue and closeElement, which share a stack of frames, one for each open element; the top
 * frame decides where an attribute goes. The constructor fills trees and values with defaults, so
 * reading only writes what differs. The seen flags and root attributes are not reset, so one
 * reader serves one document.
 */
#include "plugin/StateReader.h"

namespace
{
    constexpr int stateDepth = 6;   // root, maintree, smt, track, kind, chord node

    int countNodes (const PatternLayout::Node& node)
    {
        int count = 1;
        for (const auto& child : node.children)
            count += countNodes (child);
        return count;
    }

    // The view borrows the string's bytes, so the string must outlive it.
    std::string_view viewOf (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }
}

XmlLimits StateReader::limits()
{
    const auto& layout = PatternLayout::get();
    // Counted once, on the first call; the leading 1 is the root element. Layouts of 10 and 3
    // nodes give 14, and so a limit of 28 elements.
    static const int stateElements = 1 + countNodes (layout.mainTree) + countNodes (layout.scaleTree);

    XmlLimits limits;
    limits.maxDepth = stateDepth;
    limits.maxElements = 2 * stateElements;
    limits.maxBytes = 16 * 1024 * 1024;
    return limits;
}

StateReader::StateReader (const juce::String& tag)
    : rootTag (tag)
{
    const auto& layout = PatternLayout::get();
    // A ValueTree is a shared handle: without a copy, the values read here would change the
    // layout's own defaults.
    mainTree = layout.mainTreeDefaults.createCopy();
    scaleTree = layout.scaleTreeDefaults.createCopy();
    mainValues = describe (layout.mainTree);
    scaleValues = describe (layout.scaleTree);
    frames.reserve (stateDepth);
}

// Mirrors the layout child by child. Frames point into these vectors, so their size must not
// change once reading has begun.
StateReader::Values StateReader::describe (const PatternLayout::Node& layout)
{
    Values values;
    values.layout = &layout;
    values.children.reserve (layout.children.size());
    for (const auto& child : layout.children)
        values.children.push_back (describe (child));
    return values;
}

bool StateReader::readText (const char* utf8, size_t numBytes)
{
    return XmlTokenizer::read (utf8, numBytes, limits(), *this);
}

bool StateReader::readXml (const juce::XmlElement& root)
{
    // The same walk as over a text, without recursion and within the same limits.
    const auto bounds = limits();
    // Holds the open ancestors of the current element, so its depth is the path's size plus one.
    std::vector<const juce::XmlElement*> path;
    int elements = 0;

    for (const auto* element = &root; element != nullptr;)
    {
        const int depth = (int) path.size() + 1;
        if (depth > bounds.maxDepth || ++elements > bounds.maxElements)
            return false;

        if (! openElement (viewOf (element->getTagName()), depth))
            return false;

        for (int i = 0; i < element->getNumAttributes(); ++i)
            if (! storeValue (viewOf (element->getAttributeName (i)), {}, &element->getAttributeValue (i)))
                return false;

        if (auto* child = element->getFirstChildElement())
        {
            path.push_back (element);
            element = child;
            continue;
        }

        // Close this element and every parent whose last child it was.
        closeElement (depth);
        // For a root with children a and b: b has no next sibling, so the root is popped and
        // closed at depth 1, and the empty path then ends the walk.
        for (;;)
        {
            if (path.empty())
            {
                element = nullptr;   // the root is closed; its siblings are not read
                break;
            }

            if (auto* next = element->getNextElement())
            {
                element = next;
                break;
            }

            element = path.back();
            path.pop_back();
            closeElement ((int) path.size() + 1);
        }
    }

    return true;
}

const juce::String* StateReader::findRootAttribute (const juce::String& name) const
{
    const auto found = rootAttributeIndex.find (name.toStdString());
    // Null means the attribute was absent; an empty value still gives a pointer. It points into
    // the vector, so storing another root attribute may invalidate it.
    return found != rootAttributeIndex.end() ? &rootAttributes[found->second] : nullptr;
}

bool StateReader::openElement (std::string_view name, int depth)
{
    if (depth == 1)
        return openRoot (name);

    openChild (name);
    return true;
}

bool StateReader::openRoot (std::string_view name)
{
    // Another root name does not refuse the document: its content is passed over, the trees keep
    // their defaults, and the caller has to ask rootMatches.
    rootMatched = name == viewOf (rootTag);
    Frame frame;
    frame.isRoot = rootMatched;
    frames.push_back (std::move (frame));
    return true;
}

void StateReader::openChild (std::string_view name)
{
    auto& parent = frames.back();
    Frame frame;

    if (parent.isRoot)
    {
        // The first "maintree" and the first "scale" are the state's; nothing else is.
        const auto& layout = PatternLayout::get();
        if (! mainTreeSeen && name == layout.mainTree.typeText)
        {
            mainTreeSeen = true;
            frame.layout = &layout.mainTree;
            frame.node = mainTree;
            frame.values = &mainValues;
        }
        else if (! scaleTreeSeen && name == layout.scaleTree.typeText)
        {
            scaleTreeSeen = true;
            frame.layout = &layout.scaleTree;
            frame.node = scaleTree;
            frame.values = &scaleValues;
        }
    }
    else if (parent.layout != nullptr)
    {
        // A node is the first child of its type, as every lookup of the tree finds it.
        const auto index = parent.layout->findChild (name);
        // A repeated or unknown child gets a frame without a layout, which makes everything below
        // it passed over too.
        if (index >= 0 && ! parent.childrenSeen[(size_t) index])
        {
            parent.childrenSeen[(size_t) index] = true;
            frame.layout = &parent.layout->children[(size_t) index];
            // One index serves the layout, the tree and the values, so all three must keep their
            // children in the same order.
            frame.node = parent.node.getChild (index);
            frame.values = &parent.values->children[(size_t) index];
        }
    }

    if (frame.layout != nullptr)
    {
        frame.childrenSeen.assign (frame.layout->children.size(), false);
        frame.propertiesSeen.assign (frame.layout->properties.size(), false);
    }

    // Passed-over elements are pushed too, because closeElement pops one frame for each element.
    // The push may move the frames, so the parent reference must not be used after it.
    frames.push_back (std::move (frame));
}

bool StateReader::closeElement (int)
{
    frames.pop_back();
    return true;
}

bool StateReader::attribute (std::string_view name, std::string_view rawValue)
{
    return storeValue (name, rawValue, nullptr);
}

bool StateReader::storeRootAttribute (std::string_view name, const juce::String& value)
{
    // The first of two equal names counts, as JUCE's lookups find it.
    if (rootAttributeIndex.emplace (std::string (name), rootAttributes.size()).second)
        rootAttributes.push_back (value);
    return true;
}

bool StateReader::storeValue (std::string_view name, std::string_view rawValue, const juce::String* decoded)
{
    auto& frame = frames.back();

    // Values from an XmlElement are already decoded and are just copied; raw text from the
    // tokenizer is decoded here, which can fail.
    const auto decode = [&] (juce::String& text)
    {
        if (decoded != nullptr)
        {
            text = *decoded;
            return true;
        }
        return XmlTokenizer::decode (rawValue, text);
    };

    if (frame.layout == nullptr)
    {
        juce::String ignored;
        if (frame.isRoot)
            return decode (ignored) && storeRootAttribute (name, ignored);

        // Passed over, but a value JUCE's parser could not read still refuses the document.
        return decoded != nullptr || rawValue.find ('&') == std::string_view::npos || decode (ignored);
    }

    const auto position = frame.layout->findProperty (name, frame.nextProperty);
    if (position < 0)
    {
        juce::String ignored;
        return decoded != nullptr || rawValue.find ('&') == std::string_view::npos || decode (ignored);
    }

    // After a match at position 3 the next search is given 4, which is already the right place
    // when attributes follow the layout's order.
    frame.nextProperty = position + 1;
    if (frame.propertiesSeen[(size_t) position])
        return true;
    // Marked before the default is compared, so a first value equal to the default still shuts out
    // a later repeat.
    frame.propertiesSeen[(size_t) position] = true;

    // The text the default is saved as keeps the default, which reads the same.
    const auto& property = frame.layout->properties[(size_t) position];
    const auto valueText = decoded != nullptr ? viewOf (*decoded) : rawValue;
    if (valueText == property.defaultText)
        return true;

    juce::String text;
    if (! decode (text))
        return false;

    // The var holds the text itself, unconverted, and the same var goes into both the tree and the
    // values.
    const juce::var value (text);
    frame.node.setProperty (property.name, value, nullptr);

    auto& values = *frame.values;
    // The first value that differs copies the whole default list, so the other positions stay
    // valid; a node without one keeps using the layout's list.
    if (values.read.empty())
        values.read = frame.layout->defaultValues;
    values.read[(size_t) position] = value;
    return true;
}
