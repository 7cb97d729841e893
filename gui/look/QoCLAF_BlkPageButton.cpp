/*
 * Paints the switch in layers: background, upper dot, lower dot, then two hover lines. The toggle
 * state only swaps the colours of the dots, while their size follows from the button's bounds.
 */
#include "gui/look/QoCLAF_BlkPageButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_BlkPageButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    const auto w0 = (float) juce::jmax (button.getWidth() - 2, 0);
    const auto h0 = (float) juce::jmax (button.getHeight() - 2, 0);
    const auto bandTop = 1.0f + 0.2f * h0;
    const auto bandHeight = juce::jmax (h0 - 0.4f * h0, 0.0f);
    // The upper dot takes its height first and the lower one gets what remains. A 12 by 32 button
    // has a band of 18 from y = 7, so the upper dot is 10 high and the lower 8, meeting at y = 17.
    const auto upperSize = juce::jmin (bandHeight, w0);
    const auto lowerSize = juce::jmin (bandHeight - upperSize, w0);

    const int alpha = button.isEnabled() ? 255 : 97;
    const auto on = P::withAlphaByte (P::onColour (button), alpha);
    const auto off = P::withAlphaByte (P::offColour (button), alpha);
    const bool toggled = button.getToggleState();

    // The on colour marks the upper dot while the button is untoggled and the lower dot once it is
    // toggled.
    g.setColour (toggled ? off : on);
    g.fillEllipse (1.0f, bandTop, w0, upperSize);
    g.setColour (toggled ? on : off);
    g.fillEllipse (1.0f, bandTop + bandHeight - lowerSize, w0, lowerSize);

    if (shouldDrawButtonAsHighlighted)
    {
        // The lines lie at 6 % and 94 % of the inner height, clear of the band between 20 % and 80
        // %.
        const auto top = 1.0f + 0.06f * h0;
        const auto bottom = top + juce::jmax (0.88f * h0, 0.0f);
        g.setColour (P::withAlphaByte (P::onColour (button), 128));
        g.drawLine (1.0f, top, w0 + 1.0f, top, 1.5f);
        g.drawLine (1.0f, bottom, w0 + 1.0f, bottom, 1.5f);
    }
}

void QoCLAF_BlkPageButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
