/*
 * Draws nine fixed captions in equal rows. The constructor stores them in bottom-to-top order, and
 * drawLabel relies on that order as it starts at the lowest row and moves up by one row height per
 * caption.
 */
#include "gui/look/QoCLAF_GridVerLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"
#include "gui/look/StyleProperties.h"

QoCLAF_GridVerLabel::QoCLAF_GridVerLabel()
{
    const char* rows[] = { "1", "2", "3", "4", "5", "6", "7", "8", "X" };
    for (int i = 0; i < 9; ++i)
        captions[i] = rows[i];
}

void QoCLAF_GridVerLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (StyleProperties::getColour (label, "bgcolor", juce::Colours::black.toString()));

    // Single precision throughout, so the rows land where the grid's own rows do.
    const float areaHeight = juce::jmax ((float) label.getHeight() - 1.0f, 0.0f);
    const float rowHeight = areaHeight * 0.111111f;
    // Half of what the nine rows leave over is taken off to centre them. A label 91 high gives
    // rows of about 10, with the first top near 80.5 and the last near 0.5.
    float rowTop = 0.5f + areaHeight - rowHeight - (areaHeight - 9.0f * rowHeight) * 0.5f;

    g.setFont (ButtonPainting::font (StyleProperties::getText (label, "fontface", "Medium"), rowHeight * 0.88f));
    g.setColour (LabelPainting::textColour (label));

    const int width = juce::roundToInt ((float) label.getWidth());
    const int height = juce::roundToInt (rowHeight);
    for (const auto& caption : captions)
    {
        LabelPainting::drawFittedText (g, label, caption, { 0, juce::roundToInt (rowTop), width, height }, 0.5f);
        rowTop -= rowHeight;
    }
}
