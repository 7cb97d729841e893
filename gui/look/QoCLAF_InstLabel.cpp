/*
 * Paints a label from back to front: style background, rounded body, text, then a square outline.
 * The outline comes last so that neither the body nor the text can cover it.
 */
#include "gui/look/QoCLAF_InstLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_InstLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth();
    const int h = label.getHeight();

    g.fillAll (StyleProperties::getColour (label, "bgcolor", juce::Colours::black.toString()));
    g.setColour (LabelPainting::backgroundColour (label));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) juce::jmax (w - 4, 0), (float) juce::jmax (h - 4, 0), 2.0f);

    // The font scales with the height inside the outline: a label 22 high with the default
    // "fontsize" gets 20 * 0.6 = 12.
    g.setFont (ButtonPainting::font (StyleProperties::getText (label, "fontface", "Medium"),
                                     (float) juce::jmax (h - 2, 0) * (float) StyleProperties::getReal (label, "fontsize", 0.6)));
    g.setColour (LabelPainting::enabledAlpha (LabelPainting::textColour (label), label));
    const juce::Rectangle<int> inner (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0));
    LabelPainting::drawFittedText (g, label, label.getText(), inner, 0.5f);

    // The outline goes through the same enabledAlpha step as the text, so both follow the label's
    // enabled state together.
    g.setColour (LabelPainting::enabledAlpha (
        StyleProperties::getColour (label, "outlinecolor", juce::Colours::black.toString()), label));
    g.drawRect (inner.toFloat(), 1.0f);
}
