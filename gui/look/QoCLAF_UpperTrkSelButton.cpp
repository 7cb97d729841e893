/*
 * Paints a flat button whose hover and toggle states are translucent layers over the background.
 * The text pass follows the toggle state alone and ignores hover and press. Neither pass looks at
 * the enabled state.
 */
#include "gui/look/QoCLAF_UpperTrkSelButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_UpperTrkSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    const auto w0 = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h0 = (float) juce::jmax (button.getHeight() - 2, 0);
    const juce::Rectangle<float> r (1.0f, 1.0f, w0, h0);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (P::withAlphaByte (P::onColour (button), 51));
        g.fillRect (r);
    }

    // Drawn over the hover fill, so a toggled button under the mouse shows both tints.
    if (button.getToggleState())
    {
        g.setColour (P::withAlphaByte (P::onColour (button), 26));
        g.fillRect (r);
        g.setColour (P::withAlphaByte (P::onColour (button), 255));
        // The two lines mark the left and right edges of the inner area: width 40 gives w0 = 38
        // and lines at x = 1 and x = 39.
        g.drawLine (1.0f, 1.0f, 1.0f, h0 + 1.0f, 1.5f);
        g.drawLine (w0 + 1.0f, 1.0f, w0 + 1.0f, h0 + 1.0f, 1.5f);
    }
}

void QoCLAF_UpperTrkSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Truncated to whole pixels: height 24 gives d = 2, an area 20 high and text of 16.4.
    const int d = (int) ((float) button.getHeight() * 0.1f);
    const juce::Rectangle<int> area (d, d, juce::jmax (button.getWidth() - 2 * d, 0),
                                     juce::jmax (button.getHeight() - 2 * d, 0));

    g.setColour (button.getToggleState() ? P::onTextColour (button) : P::offTextColour (button));
    g.setFont (P::font ("Medium", 0.82f * (float) area.getHeight()));
    P::drawFittedText (g, button.getButtonText(), area);
}
