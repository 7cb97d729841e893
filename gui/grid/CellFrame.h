#pragma once

#include "gui/look/ColourPalette.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The rounded frame of the track column's cells (snapshots, track settings):
// a filled, outlined rectangle one pixel inside the panel.
class CellFrame
{
public:
    // Rebuilt from the panel's size in `resized`.
    void setSize (int width, int height);

    // Fills the panel, then draws the frame.
    void paint (juce::Graphics& g, const ColourPalette& palette) const;

    const juce::Path& getOutline() const noexcept { return outline; }

private:
    juce::Path outline;
};
