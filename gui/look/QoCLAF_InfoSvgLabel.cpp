/*
 * Fills the label with its background colour and draws the information icon one pixel inside the
 * edges.
 */
#include "gui/look/QoCLAF_InfoSvgLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"

void QoCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (LabelPainting::backgroundColour (label));

    const juce::Rectangle<float> area (1.0f, 1.0f, (float) juce::jmax (label.getWidth() - 2, 0),
                                       (float) juce::jmax (label.getHeight() - 2, 0));
    // The fixed alpha of 230 replaces the text colour's own, so the icon is slightly translucent.
    g.setColour (LabelPainting::textColour (label).withAlpha ((juce::uint8) 230));
    ButtonPainting::fillIcon (g, QoIcons::Id::info, area);
}
