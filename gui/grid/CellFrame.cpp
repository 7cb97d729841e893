/*
 * Builds a cell's rounded outline when the size changes and keeps it, so that painting only fills
 * and strokes a ready path.
 */
#include "gui/grid/CellFrame.h"

void CellFrame::setSize (int width, int height)
{
    // One pixel stays free on each side: 50 by 20 gives a 48 by 18 frame at (1, 1).
    const int w = juce::jmax (0, width - 2), h = juce::jmax (0, height - 2);
    outline.clear();
    outline.addRoundedRectangle (1.0f, 1.0f, (float) w, (float) h, 2.0f);
}

void CellFrame::paint (juce::Graphics& g, const ColourPalette& palette) const
{
    g.fillAll (palette[1]);
    if (outline.isEmpty())
        return;
    g.setColour (palette[11]);
    g.fillPath (outline);
    g.setColour (palette[11].darker (0.2f));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
