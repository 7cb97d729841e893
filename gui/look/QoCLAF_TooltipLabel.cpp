/*
 * Paints a label's background and then its text, slightly faded and sized from the height.
 */
#include "gui/look/QoCLAF_TooltipLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"

void QoCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth();
    const int h = label.getHeight();

    g.fillAll (LabelPainting::backgroundColour (label));
    // The 1.0 is a placeholder that the point height replaces; h = 20 gives 14.2, rounded to 14.
    g.setFont (ButtonPainting::font ("Medium", 1.0f).withPointHeight ((float) juce::roundToInt ((float) h * 0.71f)));
    g.setColour (LabelPainting::textColour (label).withAlpha ((juce::uint8) 178));
    LabelPainting::drawFittedText (g, label, label.getText(), { 1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0) },
                                   0.1f);
}

juce::Font QoCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // drawLabel sets its own font and does not ask for this one.
    return label.getFont();
}
