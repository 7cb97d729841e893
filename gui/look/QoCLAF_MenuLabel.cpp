/*
 * Paints a label as a flat field with its text in a semi-bold font that takes up nine tenths of
 * the height.
 */
#include "gui/look/QoCLAF_MenuLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth();
    const int h = label.getHeight();

    g.fillAll (StyleProperties::getColour (label, "bgcolor", "0xff202020"));
    // An opaque background colour hides the style fill beneath; a translucent one is laid on again
    // by the rounded body, which then stands out from the corners.
    g.fillAll (LabelPainting::backgroundColour (label));
    g.setColour (LabelPainting::backgroundColour (label));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 3.0f);

    g.setFont (ButtonPainting::font ("SemiBold", (float) h * 0.9f));
    g.setColour (LabelPainting::textColour (label));
    LabelPainting::drawFittedText (g, label, label.getText(), { 0, 0, w, h }, 0.5f);
}
