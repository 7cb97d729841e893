/*
 * Paints a label's background, rounded body and text. The component name decides whether the text
 * is shown as it stands or parsed as a number and written out again, which happens at each repaint
 * and leaves the label's own text unchanged.
 */
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/LabelPainting.h"
#include "gui/look/StyleProperties.h"

namespace
{
juce::String numberText (float v)
{
    return juce::String ((double) v);
}

// The step read-outs are named after their row; other labels show their text.
juce::String displayedText (const juce::Label& label)
{
    const auto name = label.getName();
    const auto text = label.getText();
    // Text that does not begin with a number parses as 0, so an empty "velo" label shows a zero.
    const auto v = (float) text.getDoubleValue();

    if (name == "velo" || name == "gate" || name == "prob")
        return numberText (v);
    // Only values above zero get an added plus; negative ones already carry their sign.
    if (name == "ptch" || name == "shft")
        return v > 0.0f ? "+" + numberText (v) : numberText (v);
    if (name == "roll")
        return v == 1.0f ? juce::String ("-") : juce::String ((int) v);
    return text;
}
} // namespace

void QoCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth();
    const int h = label.getHeight();

    g.fillAll (StyleProperties::getColour (label, "bgcolor", juce::Colours::black.toString()));
    g.setColour (LabelPainting::backgroundColour (label));
    g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0), 2.0f);

    g.setFont (ButtonPainting::font (StyleProperties::getText (label, "fontface", "Medium"),
                                     (float) h * (float) StyleProperties::getReal (label, "fontsize", 0.6)));
    g.setColour (LabelPainting::enabledAlpha (LabelPainting::textColour (label), label));
    LabelPainting::drawFittedText (g, label, displayedText (label), { 0, 0, w, h }, 0.5f);
}
