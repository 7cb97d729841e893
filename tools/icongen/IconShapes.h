#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// Builds the look-and-feel icons as paths in their own design units. The
// generator writes them as path streams; the tests rebuild them to check the
// embedded data is current.
struct IconShape
{
    juce::String name;  // resource file stem: "<name>.path"
    juce::Path path;
};

class IconShapes
{
public:
    static std::vector<IconShape> buildAll();

    // The bytes of one icon as Path::writePathToStream writes them.
    static juce::MemoryBlock toStream (const juce::Path& path);
};
