#pragma once

#include <cstddef>

// How much one XML document may make a reader do: how deep its elements nest
// (the root is depth 1), how many elements it holds and how long its text is.
// A document over any of them is not one the plug-in wrote.
struct XmlLimits
{
    int maxDepth = 0;
    int maxElements = 0;
    size_t maxBytes = 0;
};
