#pragma once

#include <juce_core/juce_core.h>

// Index checks for the fixed child arrays of the grid page: values that come
// from parameters, properties, drag sources or commands are never trusted.
namespace GridIndex
{
    constexpr int numTracks = 3;
    constexpr int numChainers = 3;
    constexpr int numBlocks = 8;
    constexpr int numSteps = 8;
    constexpr int numSnapshots = 8;

    inline bool isTrack (int t) noexcept { return t >= 0 && t < numTracks; }
    inline bool isChainer (int c) noexcept { return c >= 0 && c < numChainers; }
    inline bool isBlock (int b) noexcept { return b >= 0 && b < numBlocks; }
    inline bool isStep (int s) noexcept { return s >= 0 && s < numSteps; }
    inline bool isSnapshot (int s) noexcept { return s >= 0 && s < numSnapshots; }

    // The step a light's position value names, or -1 while it is empty: a block
    // or chainer the engine never played has no step, which is not step 1.
    inline int playingStep (const juce::var& position)
    {
        const auto text = position.toString();
        return text.isEmpty() ? -1 : text.getIntValue();
    }

    // Truncates toward zero, then clamps; NaN reads as the lower end.
    inline int truncateAndClamp (double value, int low, int high) noexcept
    {
        if (! (value == value))
            return low;
        if (value <= (double) low)
            return low;
        if (value >= (double) high)
            return high;
        return juce::jlimit (low, high, (int) value);
    }
}
