/*
 * Fills the whole button with its on or off colour, then draws an icon in place of text. Both
 * methods count a held button as on, so the icon colour changes together with the background.
 */
#include "gui/look/QoCLAF_MuteButton.h"
#include "gui/look/ButtonPainting.h"

using P = ButtonPainting;

void QoCLAF_MuteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto colour = shouldDrawButtonAsDown || button.getToggleState() ? P::onColour (button) : P::offColour (button);
    // Darkening is applied after the on or off choice, so hovering shows in both states.
    if (shouldDrawButtonAsHighlighted)
        colour = colour.darker (0.3f);

    g.setColour (colour);
    g.fillAll();
}

void QoCLAF_MuteButton::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto name = button.getName();
    QoIcons::Id icon;
    float inset;
    if (name == "mute")
    {
        icon = QoIcons::Id::speaker;
        // A smaller margin makes the icon grow under the mouse: in a button 100 high it goes from
        // 13 to 5.
        inset = shouldDrawButtonAsHighlighted ? 0.05f : 0.13f;
    }
    else if (name == "thru")
    {
        icon = QoIcons::Id::exit;
        inset = shouldDrawButtonAsHighlighted ? 0.08f : 0.19f;
    }
    else
    {
        // Other names get no icon. Leaving here also ensures that icon and inset are set before
        // they are read below.
        return;
    }

    const bool on = shouldDrawButtonAsDown || button.getToggleState();
    g.setColour (on ? P::onTextColour (button) : P::offTextColour (button));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The margin comes from the height and is used on both axes, so it stays even in wide buttons.
    const auto m = inset * h;
    P::fillIcon (g, icon, { m, m, juce::jmax (w - 2.0f * m, 0.0f), juce::jmax (h - 2.0f * m, 0.0f) });
}
