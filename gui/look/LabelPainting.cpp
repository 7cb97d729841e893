/*
 * Sets a colour's alpha from a component's enabled state and draws a label's text on one line.
 */
#include "gui/look/LabelPainting.h"

juce::Colour LabelPainting::enabledAlpha (juce::Colour c, const juce::Component& l)
{
    return c.withAlpha ((juce::uint8) (l.isEnabled() ? 255 : 97));
}

void LabelPainting::drawFittedText (juce::Graphics& g, const juce::Label& l, const juce::String& text,
                                    juce::Rectangle<int> area, float minimumHorizontalScale)
{
    // Text that is still too wide at the minimum scale is cut short with an ellipsis.
    g.drawFittedText (text, area, l.getJustificationType(), 1, minimumHorizontalScale);
}
