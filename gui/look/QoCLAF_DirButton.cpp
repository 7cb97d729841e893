/*
 * Draws a button as a filled, outlined shape with either an icon or text on top. Joined neighbours
 * get square corners where they meet, so a row reads as one strip. The background colour, outline
 * colour and font size can be set per button through StyleProperties, with the fallbacks given at
 * each call.
 */
#include "gui/look/QoCLAF_DirButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    const int w = button.getWidth();
    const int h = button.getHeight();
    // A button one pixel wide or high leaves no room for the shape, so only the background is
    // filled.
    if (w - 1 <= 0 || h - 1 <= 0)
        return;

    // The half-pixel offset keeps the outline, which is centred on the shape's edge, from being
    // clipped by the button's bounds.
    const auto shape = P::connectedShape (button, 0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 2.0f);
    const bool enabled = button.isEnabled();
    // A disabled button shows the off colour even if it is toggled on.
    const bool lit = enabled && (button.getToggleState() || shouldDrawButtonAsDown);

    g.setColour (lit ? P::onColour (button) : P::offColour (button));
    g.fillPath (shape);
    // The fallback is the default colour, which is fully transparent.
    g.setColour (StyleProperties::getColour (button, "outlinecolor", juce::Colour().toString()));
    P::stroke (g, shape, 0.8f);

    if (enabled && shouldDrawButtonAsHighlighted)
    {
        g.setColour (P::onColour (button).brighter (0.1f));
        P::stroke (g, shape, 1.0f);
    }
}

void QoCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // A disabled button keeps its shape but shows neither icon nor text.
    if (! button.isEnabled())
        return;

    const bool lit = button.getToggleState() || shouldDrawButtonAsDown;
    g.setColour (lit ? P::onTextColour (button) : P::offTextColour (button));

    // The margin is cut to whole pixels: a height of 30 gives 2.4, so 2, and leaves an area 26
    // high.
    const int o = (int) ((float) button.getHeight() * 0.08f);
    const juce::Rectangle<int> area (o, o, juce::jmax (button.getWidth() - 2 * o, 0),
                                     juce::jmax (button.getHeight() - 2 * o, 0));
    const auto text = button.getButtonText();

    // k is the share removed from each side, so 0.25 leaves half the width and height and 0.05
    // leaves 90 %.
    auto drawIcon = [&] (QoIcons::Id icon, float k) {
        const auto a = area.toFloat();
        P::fillIcon (g, icon, a.reduced (k * a.getWidth(), k * a.getHeight()));
    };

    if (text == ">")
        drawIcon (QoIcons::Id::roundChevronRight, 0.25f);
    else if (text == "<")
        drawIcon (QoIcons::Id::roundChevronLeft, 0.25f);
    else if (text == "power")
        drawIcon (QoIcons::Id::power, 0.05f);
    else
    {
        // The font size is a share of the area's height: 0.65 of 26 gives 16.9.
        g.setFont (P::font ("Medium", (float) StyleProperties::getReal (button, "fontsize", 0.65) * (float) area.getHeight()));
        P::drawFittedText (g, text, area);
    }
}
