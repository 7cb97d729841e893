/*
 * Paints the whole button, icon included, in the background pass. The button's text is a key for
 * choosing the icon, so the text pass is left empty to keep that key off the screen.
 */
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_RcButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (P::offColour (button));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The margin follows the height on all four sides: h = 50 with 0.03 gives 1.5.
    const auto m = (float) StyleProperties::getReal (button, "reducefactor", 0.03) * h;
    const juce::Rectangle<float> area (m, m, juce::jmax (w - 2.0f * m, 0.0f), juce::jmax (h - 2.0f * m, 0.0f));

    const bool enabled = button.isEnabled();
    const auto colour = shouldDrawButtonAsDown ? P::onTextColour (button) : P::offTextColour (button);
    g.setColour (P::withAlphaByte (colour, enabled ? 255 : 76));

    const auto icon = button.getButtonText() == "R" ? QoIcons::Id::dice : QoIcons::Id::eraser;
    const auto path = P::fittedIcon (icon, area);
    // A disabled icon differs in two ways: its alpha drops to 76 and it is only outlined.
    if (enabled)
        g.fillPath (path);
    else
        P::stroke (g, path, 0.5f);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (P::withAlphaByte (P::offTextColour (button), 128));
        P::frame (g, button);
    }
}

void QoCLAF_RcButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
