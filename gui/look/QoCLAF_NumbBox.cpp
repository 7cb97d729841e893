/*
 * Paints a rotary slider as a flat box, ignoring the position and angles it is handed and reading
 * value and size from the slider itself. The bar goes on first, then the number over it, then the
 * hover frame.
 */
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_NumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                       juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto inner = juce::Rectangle<float> (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRect (inner);

    // A disabled box keeps its background and body but shows neither bar, number nor frame.
    if (! slider.isEnabled())
        return;

    if (StyleProperties::getInt (slider, "barflag", 0) >= 1)
    {
        // The value itself serves as the fraction, which suits a range of 0 to 1: in a box 102
        // wide, 0.25 fills 25 of the inner 100 pixels. Negative values give an empty bar.
        const auto proportion = (float) slider.getValue();
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        g.fillRect (inner.withWidth (juce::jmax (0.0f, inner.getWidth() * proportion)));
    }

    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);
    g.setColour (textColour);
    g.setFont (ButtonPainting::font ("Medium", h * (float) StyleProperties::getReal (slider, "fontsize", 0.6)));
    g.drawFittedText (slider.getTextFromValue (slider.getValue()), slider.getLocalBounds(), juce::Justification::centred,
                      1, 0.3f);

    // Uses the text colour at about 70 percent alpha, whatever alpha that colour had.
    if (isHovered (slider))
    {
        g.setColour (textColour.withAlpha ((juce::uint8) 178));
        g.drawRect (inner, 1.0f);
    }
}
