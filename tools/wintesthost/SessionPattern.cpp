/*
 * Cuts the XML out of a saved state, sets a fixed list of step attributes to "1" by text
 * replacement, and wraps the result in a container again. One step that cannot be found makes the
 * whole result empty, so a half-applied pattern never comes back.
 */
#include "tools/wintesthost/SessionPattern.h"

#include <cstdint>

std::string SessionPattern::applyTo (const std::string& savedState)
{
    const auto start = savedState.find ('<');
    if (start == std::string::npos)
        return {};
    // The text stops at the container's terminating zero, or at the end of the bytes when there is
    // none.
    const auto end = savedState.find ('\0', start);
    auto xml = savedState.substr (start, end == std::string::npos ? std::string::npos : end - start);

    struct Step { int track, block, step; };
    const Step steps[] = { { 1, 1, 1 }, { 1, 1, 2 }, { 1, 1, 3 }, { 1, 1, 4 },
                           { 1, 1, 5 }, { 1, 1, 6 }, { 1, 1, 7 }, { 1, 1, 8 },
                           { 2, 1, 1 }, { 2, 1, 3 } };

    for (const auto& s : steps)
        if (! switchStepOn (xml, s.track, s.block, s.step))
            return {};

    return wrapInContainer (xml);
}

// Sets the step's on/off property in the track's first snapshot node.
bool SessionPattern::switchStepOn (std::string& xml, int track, int block, int step)
{
    const auto t = std::to_string (track);
    const auto trackNode = xml.find ("<tk" + t + "te");
    if (trackNode == std::string::npos)
        return false;
    const auto snapshotNode = xml.find ("<sp1te", trackNode);
    if (snapshotNode == std::string::npos)
        return false;
    const auto nodeEnd = xml.find ('>', snapshotNode);

    // For track 1, block 1, step 3 this is ' tk1_bk1_oo3="'. The leading space rules out a match
    // inside a longer name, and the closing '="' keeps step 1 from matching step 10.
    const auto property = " tk" + t + "_bk" + std::to_string (block) + "_oo" + std::to_string (step) + "=\"";
    const auto at = xml.find (property, snapshotNode);
    // A match past the tag's end belongs to a later node.
    if (at == std::string::npos || at > nodeEnd)
        return false;

    const auto valueStart = at + property.size();
    const auto valueEnd = xml.find ('"', valueStart);
    xml.replace (valueStart, valueEnd - valueStart, "1");
    return true;
}

// The framework's container: magic "VC2!", the text's length, the text and a
// terminating zero, integers little-endian.
std::string SessionPattern::wrapInContainer (const std::string& xml)
{
    std::string result;
    const auto appendInt = [&result] (std::uint32_t value)
    {
        // Low byte first, so 0x21324356 comes out as the characters V, C, 2, !.
        for (int i = 0; i < 4; ++i)
            result += (char) ((value >> (8 * i)) & 0xff);
    };

    appendInt (0x21324356);
    appendInt ((std::uint32_t) xml.size());
    result += xml;
    result += '\0';
    return result;
}
