/*
 * Paints a text button as a filled shape with a caption or an icon on it. JUCE calls the
 * background method first and the text method second, so the text lies over whatever the first has
 * filled. Nothing is kept between the two calls: each reads size, toggle state and style
 * properties from the button again.
 */
#include "gui/look/QoCLAF_PresetButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

namespace
{
const juce::Colour selectedTextColour (0xff616263);
}

void QoCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", "0xff202020"));

    // A button joined on both sides gets half the side inset: at width 40 it draws 39.5 wide, the
    // others 39.
    const float inset = button.isConnectedOnLeft() && button.isConnectedOnRight() ? 0.25f : 0.5f;
    const auto w = (float) button.getWidth() - 2.0f * inset;
    const int h = button.getHeight();
    // At height 1 nothing remains to outline, and only the background fill is seen.
    if (w <= 0.0f || h - 1 <= 0)
        return;

    const auto shape = P::connectedShape (button, inset, 0.5f, w, (float) (h - 1), 4.0f);
    const bool enabled = button.isEnabled();
    const bool toggled = button.getToggleState();

    if (toggled)
        g.setColour (enabled ? P::onColour (button) : P::onColour (button).darker (0.38f));
    else
        g.setColour (P::offColour (button));
    g.fillPath (shape);

    g.setColour (StyleProperties::getColour (button, "outlinecolor", "0xff707070"));
    P::stroke (g, shape, 1.0f);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        // This second fill covers the inner half of the outline above, so the shape has to be
        // stroked again after it.
        g.setColour (toggled ? P::onColour (button).darker (0.2f) : P::offColour (button).darker (0.55f));
        g.fillPath (shape);
        g.setColour (P::onColour (button));
        P::stroke (g, shape, 1.4f);
    }
}

void QoCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const auto text = button.getButtonText();
    if (text == "Bottom")
        return;

    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const bool toggled = button.getToggleState();
    const auto height = (float) h * (float) StyleProperties::getReal (button, "fontsize", 0.65);
    g.setFont (P::font ("Medium", height).withPointHeight (height));

    auto colour = shouldDrawButtonAsDown || toggled ? P::onTextColour (button) : P::offTextColour (button);
    // Toggled wins over pressed, so the "on" text colour shows only while an untoggled button is
    // held down.
    if (toggled)
        colour = selectedTextColour;
    g.setColour (colour);

    auto drawIcon = [&] (QoIcons::Id icon, float k) {
        // A larger k gives a smaller icon: h = 40 and k = 0.25 cut 10 from top and bottom, leaving
        // 20.
        const int t = (int) ((float) h * k);
        P::fillIcon (g, icon, { 0.0f, (float) t, (float) w, (float) juce::jmax (h - 2 * t, 0) });
    };

    if (text == "Menu")
        drawIcon (QoIcons::Id::menu, 0.25f);
    else if (text == "Undo")
        drawIcon (QoIcons::Id::undo, 0.17f);
    else if (text == "Redo")
        drawIcon (QoIcons::Id::redo, 0.17f);
    else if (text == "<")
        drawIcon (QoIcons::Id::roundChevronLeft, 0.25f);
    else if (text == ">")
        drawIcon (QoIcons::Id::roundChevronRight, 0.25f);
    else
        P::drawFittedText (g, text, { 0, 0, w, h });
}
