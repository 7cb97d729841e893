/*
 * Paints a vertical value bar with its number in a band at the bottom. drawLinearSlider fills the
 * background, lets drawBar draw the bar, then puts the text and the hover frame on top. The style
 * properties "isactive" and "pol" choose between filled and outlined bars and between a bottom and
 * a middle baseline.
 */
#include "gui/look/QoCLAF_MSlider.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

void QoCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.fillAll (StyleProperties::getColour (slider, "bgcolor", juce::Colours::black.toString()));
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // A disabled slider shows only its two background fills: no bar, number or hover frame.
    if (! slider.isEnabled())
        return;

    drawBar (g, x, y, width, height, sliderPos, slider);

    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    // A slider 100 high gets a band of 23, a margin of 3.45 and so a text height of 19.55. The
    // minimum keeps the band inside very low sliders: at height 2 the formula gives 2.42 and the
    // band is cut to 2.
    const float band = juce::jmin (h, h * 0.21f + 2.0f);
    const float margin = juce::jmax (band * 0.15f, 2.0f);
    const float textHeight = band - juce::jmin (band, margin);

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (ButtonPainting::font ("Medium", textHeight * 0.65f));
    // The number stays on one line and may be squeezed to half its width before it is shortened.
    g.drawFittedText (slider.getTextFromValue (slider.getValue()),
                      { 0, juce::roundToInt (h - band), juce::roundToInt (w), juce::roundToInt (textHeight) },
                      juce::Justification::centred, 1, 0.5f);

    if (isHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId).brighter (0.1f));
        // The frame stops above the text band: at height 100 it is 100 - 23 - 2 = 75 high.
        g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - band - 2.0f, 0.0f)),
                    1.0f);
    }
}

void QoCLAF_MSlider::drawBar (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                              juce::Slider& slider)
{
    const bool active = StyleProperties::getInt (slider, "isactive", 0) > 0;
    const bool bipolar = StyleProperties::getInt (slider, "pol", 0) == 1;
    const auto track = slider.findColour (juce::Slider::trackColourId);
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    const auto left = (float) x;
    const auto barWidth = (float) width;

    // Shared by the three bar cases below. The cap is filled after the bar because it can overlap
    // it, and an inactive bar has no cap, just a half-transparent outline.
    auto drawBody = [&] (juce::Rectangle<float> bar, juce::Rectangle<float> cap) {
        if (active)
        {
            g.setColour (track);
            g.fillRect (bar);
            g.setColour (thumb);
            g.fillRect (cap);
        }
        else
        {
            g.setColour (thumb.withAlpha ((juce::uint8) 128));
            g.drawRect (bar, 1.0f);
        }
    };

    if (! bipolar)
    {
        // The bar runs from the slider position down to the bottom of the track: with y 0, height
        // 77 and position 50 it is 27 high. The cap takes its top two pixels, or all of a shorter
        // bar.
        const float b = (float) (y + height) - sliderPos;
        drawBody ({ left, sliderPos, barWidth, b }, { left, sliderPos, barWidth, juce::jmin (b, 2.0f) });
        return;
    }

    // In a slider 100 high the middle is 50, so a positive value at position 30 gives a bar from
    // 30 to 50 and a negative one at 80 a bar from 50 to 80. The length is held at zero if the
    // position lies on the other side of the middle.
    const float middle = (float) slider.getHeight() * 0.5f;
    const auto value = slider.getValue();
    if (value > 0.0)
        drawBody ({ left, juce::jmin (middle, sliderPos), barWidth, juce::jmax (0.0f, middle - sliderPos) },
                  { left, sliderPos + 1.0f, barWidth, 2.0f });
    else if (value < 0.0)
        drawBody ({ left, juce::jmin (sliderPos, middle), barWidth, juce::jmax (0.0f, sliderPos - middle) },
                  { left, (float) (int) sliderPos - 1.0f, barWidth, 2.0f });
    else
    {
        // Zero has no bar to show, so a line marks the middle, thick when active and hairline when
        // not.
        g.setColour (thumb);
        g.drawLine (left, middle, left + barWidth, middle, active ? 2.0f : 0.2f);
    }
}
