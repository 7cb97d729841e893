/*
 * Paints a label in layers: the "bgcolor" property, then the label's own background colour, then
 * the text at a share of the height.
 */
#include "gui/look/QoCLAF_StepLedLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_StepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth();
    const int h = label.getHeight();

    g.fillAll (StyleProperties::getColour (label, "bgcolor", juce::Colours::black.toString()));
    // A translucent colour blends with the fill below, and a fully transparent one leaves it
    // visible.
    g.fillAll (LabelPainting::backgroundColour (label));

    g.setFont (ButtonPainting::font (StyleProperties::getText (label, "fontface", "Medium"),
                                     (float) h * (float) StyleProperties::getReal (label, "fontsize", 0.6)));
    g.setColour (LabelPainting::textColour (label));
    LabelPainting::drawFittedText (g, label, label.getText(), { 0, 0, w, h }, 0.5f);
}
