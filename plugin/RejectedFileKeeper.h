#pragma once

#include <juce_core/juce_core.h>

// Keeps a copy of a file that could not be read, beside it, before anything
// replaces it: "<name>.bad", or "<name>.bad2" and on when older copies exist,
// which are never overwritten.
class RejectedFileKeeper
{
public:
    // The copy made, or an empty File when `file` is no file or cannot be copied.
    static juce::File keepCopy (const juce::File& file);
};
