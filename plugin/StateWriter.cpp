/*
 * Builds one XML document by appending to a single string, then packs it behind an eight-byte
 * header. Calls go in order: openRoot, addAttribute as often as needed, addTree, closeRoot, then
 * copyTo. Trees are walked depth first; a node with an entry in the replacements takes its values
 * from there, and both kinds of value pass through the same number and escaping code. The text is
 * set up only in the constructor, so one writer makes one document.
 */
#include "plugin/StateWriter.h"
#include <charconv>
#include <cstring>

namespace
{
    constexpr juce::uint32 containerMagic = 0x21324356;   // "VC2!"
    constexpr size_t headerSize = 8;

    // The characters JUCE's XML writer copies as they are; every other one is
    // written as an entity.
    bool isPlain (juce::juce_wchar c) noexcept
    {
        // strchr also matches the zero that ends its list, hence the test for c != 0. The four
        // characters with named entities are not in the list, so they reach the switch in
        // writeEscaped.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || (c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr && c != 0);
    }

    void append (std::string& out, const juce::String& text)
    {
        out.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Tries the hint first: where node and layout share an order, each lookup is one comparison
    // instead of a search. The caller takes a negative result as absent.
    int findPosition (const PatternLayout::Node& layout, const juce::Identifier& name, int hint)
    {
        if (juce::isPositiveAndBelow (hint, (int) layout.properties.size()) && layout.properties[(size_t) hint].name == name)
            return hint;

        const auto& text = name.toString();
        return layout.findProperty ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, -1);
    }

    template <typename Integer>
    void appendInteger (std::string& out, Integer value)
    {
        // A 64-bit value takes at most 20 characters with its sign, so to_chars cannot run out of
        // room.
        char digits[24];
        const auto end = std::to_chars (digits, digits + sizeof (digits), value).ptr;
        out.append (digits, (size_t) (end - digits));
    }
}

StateWriter::StateWriter()
{
    text.reserve (1 << 20);
    // These bytes hold the header's place, so the XML sits at the same offset here as in the
    // container.
    text.append (headerSize, '\0');
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

void StateWriter::openRoot (const juce::String& tag)
{
    // The start tag stays open for attributes until the first addTree or closeRoot ends it; an
    // attribute added after a tree would land in the content.
    text += '<';
    append (text, tag);
}

void StateWriter::addAttribute (const juce::String& name, const juce::var& value)
{
    writeAttribute (name, value);
}

void StateWriter::addTree (const juce::ValueTree& tree, const std::vector<NodeValues>& replacements)
{
    if (! rootHasContent)
        text += '>';
    rootHasContent = true;
    writeNode (tree, replacements);
}

void StateWriter::closeRoot (const juce::String& tag)
{
    if (! rootHasContent)
    {
        text += "/>";
        return;
    }

    text += "</";
    append (text, tag);
    text += '>';
}

void StateWriter::copyTo (juce::MemoryBlock& destination) const
{
    // The length counts the XML alone: 100 bytes of it make a text of 108, a stored length of 100
    // and a block of 109 with the final zero.
    const auto length = (juce::uint32) (text.size() - headerSize);
    destination.setSize (text.size() + 1);
    auto* bytes = static_cast<char*> (destination.getData());
    std::memcpy (bytes + headerSize, text.data() + headerSize, length);

    const juce::uint32 header[2] = { juce::ByteOrder::swapIfBigEndian (containerMagic),
                                     juce::ByteOrder::swapIfBigEndian (length) };
    std::memcpy (bytes, header, headerSize);
    bytes[text.size()] = 0;
}

void StateWriter::writeNode (const juce::ValueTree& node, const std::vector<NodeValues>& replacements)
{
    const NodeValues* replacement = nullptr;
    // Trees compare equal when they refer to the same shared node, not when their contents match.
    // If two entries name one node, the last wins.
    for (const auto& candidate : replacements)
        if (candidate.node == node)
            replacement = &candidate;

    text += '<';
    append (text, node.getType().toString());
    writeProperties (node, replacement);

    if (node.getNumChildren() == 0)
    {
        text += "/>";
        return;
    }

    text += '>';
    // The tree's own shape, a handful of levels: the recursion is bounded.
    for (const auto& child : node)
        writeNode (child, replacements);
    text += "</";
    append (text, node.getType().toString());
    text += '>';
}

void StateWriter::writeProperties (const juce::ValueTree& node, const NodeValues* replacement)
{
    // The flags can be one shared member because a node's properties are finished before its
    // children are visited.
    if (replacement != nullptr)
        used.assign (replacement->values.size(), false);

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);

        // A model's value replaces the node's own in place; it is taken without
        // looking the node's value up, which would cost a search per property.
        const auto position = replacement != nullptr ? findPosition (*replacement->layout, name, i) : -1;
        if (position >= 0 && ! used[(size_t) position])
        {
            used[(size_t) position] = true;
            writeAttribute (name.toString(), replacement->values[(size_t) position]);
            continue;
        }

        // A binary value is written the way ValueTree::createXml writes it.
        const auto& value = node[name];
        if (const auto* block = value.getBinaryData())
            writeAttribute ("base64:" + name.toString(), block->toBase64Encoding());
        else
            writeAttribute (name.toString(), value);
    }

    if (replacement == nullptr)
        return;

    // Values the node did not hold are appended, in layout order.
    for (size_t i = 0; i < replacement->values.size(); ++i)
        if (! used[i])
            writeAttribute (replacement->layout->properties[i].name.toString(), replacement->values[i]);
}

void StateWriter::writeAttribute (const juce::String& name, const juce::var& value)
{
    text += ' ';
    append (text, name);
    text += "=\"";
    writeValue (value);
    text += '"';
}

void StateWriter::writeValue (const juce::var& value)
{
    if (value.isInt())
        appendInteger (text, (int) value);
    else if (value.isInt64())
        appendInteger (text, (juce::int64) value);
    else if (value.isDouble())
        writeDouble ((double) value);
    else
        writeEscaped (value.toString());
}

void StateWriter::writeDouble (double value)
{
    // Whole numbers print as "n.0"; any other value as JUCE formats it, once per save.
    if (std::abs (value) >= 1.0 && std::abs (value) < 1.0e6 && value == std::floor (value))
    {
        // The range keeps the cast to int exact: 440.0 gives "440.0", while 0.0, 0.5 and 1000000.0
        // go on to the cache.
        appendInteger (text, (int) value);
        text += ".0";
        return;
    }

    // Keyed by bit pattern, so 0.0 and -0.0 stay apart and a NaN, which never equals itself, is
    // still found again.
    juce::uint64 bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    auto found = doubleTexts.find (bits);
    if (found == doubleTexts.end())
        found = doubleTexts.emplace (bits, juce::var (value).toString().toStdString()).first;

    text += found->second;
}

void StateWriter::writeEscaped (const juce::String& value)
{
    // Steps by character, not by byte, so a two-byte 'é' becomes one entity with the number 233.
    for (auto p = value.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isPlain (c))
        {
            text += (char) c;
            continue;
        }

        switch (c)
        {
            case '&': text += "&amp;"; break;
            case '"': text += "&quot;"; break;
            case '>': text += "&gt;"; break;
            case '<': text += "&lt;"; break;
            default:  text += "&#"; appendInteger (text, (int) c); text += ';'; break;
        }
    }
}
