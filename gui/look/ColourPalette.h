#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// The shared table of window, panel and track colours, indexed by number.
// Filled once and never changed, so readers need no lock.
class ColourPalette
{
public:
    static constexpr int numColours = 24;

    ColourPalette();

    // i from 0 to 23; the colour of track t (from 0) is entry t + 3.
    const juce::Colour& operator[] (int i) const { return colours[(size_t) i]; }

    static int trackColourIndex (int track) { return track + 3; }

private:
    std::array<juce::Colour, numColours> colours;
};
