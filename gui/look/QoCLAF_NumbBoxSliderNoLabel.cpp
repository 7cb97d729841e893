/*
 * Paints a rotary slider as an outlined number box from its own size and value, without using the
 * position or angles passed in. A disabled slider ends early as a plain darkened box. Otherwise
 * the optional bar is drawn first, the number over it, and the outline last so that it stays
 * unbroken.
 */
#include "gui/look/QoCLAF_NumbBoxSliderNoLabel.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                    juce::Slider& slider)
{
    const int w = slider.getWidth();
    const int h = slider.getHeight();
    const auto e = (float) juce::jmax (w - 2, 0);
    const auto f = (float) juce::jmax (h - 2, 0);
    // The text area starts one pixel down. The minimum keeps its height from going negative when
    // the slider has no height.
    const int textTop = juce::jmin (h, 1);
    const juce::Rectangle<int> textArea (0, textTop, w, h - textTop);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);

    if (! slider.isEnabled())
    {
        g.setColour (background.darker (0.2f));
        g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, e, f));
        return;
    }

    if (StyleProperties::getInt (slider, "barflag", 0) > 0)
    {
        // The bar is inset by half a pixel more than the box on each side. For a slider 103 wide,
        // e is 101 and the span 100, so a value of 0.5 gives a bar 50 wide starting at 1.5.
        const auto span = juce::jmax (0.0f, e - 1.0f);
        const auto end = span * (float) slider.getValue();
        const juce::Rectangle<float> bar (1.5f, 1.5f, juce::jmax (0.0f, end), juce::jmax (0.0f, f - 1.0f));
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);

        g.setColour (thumb);
        g.fillRect (bar);
        juce::Path barOutline;
        barOutline.addRectangle (bar);
        g.setColour (thumb.brighter (0.5f));
        ButtonPainting::stroke (g, barOutline, 0.5f);
    }

    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);
    // A slider 21 high has a text area of 20 and so a size of 13. Setting it again with
    // withPointHeight makes the 13 count as points rather than as the font's full height.
    const auto pointHeight = (float) textArea.getHeight() * 0.65f;
    g.setColour (textColour);
    g.setFont (ButtonPainting::font ("Medium", pointHeight).withPointHeight (pointHeight));
    g.drawFittedText (slider.getTextFromValue (slider.getValue()), textArea, juce::Justification::centred, 1, 0.3f);

    juce::Path outline;
    outline.addRectangle (1.0f, 1.0f, e, f);
    const bool hovered = isHovered (slider);
    const auto outlineColour = slider.findColour (juce::Slider::textBoxOutlineColourId);
    g.setColour (hovered ? outlineColour.brighter (0.8f) : outlineColour);
    ButtonPainting::stroke (g, outline, 1.3f);

    // Under the mouse the same path is stroked again, wider and in the text colour, over the
    // brightened outline just drawn.
    if (hovered)
    {
        g.setColour (textColour);
        ButtonPainting::stroke (g, outline, 2.0f);
    }
}
