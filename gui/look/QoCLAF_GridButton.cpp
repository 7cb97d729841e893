/*
 * Paints a toggle cell in layers: the style background, the off colour over it, the lit body when
 * the toggle is on, and a hover frame last. The pressed state is ignored, so holding the mouse
 * down does not change the picture by itself.
 */
#include "gui/look/QoCLAF_GridButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));
    // Covers the whole button again, so "bgcolor" shows only as far as the off colour is
    // translucent.
    g.fillAll (P::offColour (button));

    const bool enabled = button.isEnabled();
    if (button.getToggleState())
    {
        // A disabled cell that is on stays visible but dimmed: 76 of 255 is about 30 percent
        // alpha.
        const auto colour = P::withAlphaByte (P::onColour (button), enabled ? 255 : 76);
        juce::Path cell;
        cell.addRoundedRectangle (2.0f, 2.0f, (float) juce::jmax (button.getWidth() - 4, 0),
                                  (float) juce::jmax (button.getHeight() - 4, 0), 1.0f);
        g.setColour (colour.darker (0.1f));
        g.fillPath (cell);
        g.setColour (colour.brighter (0.25f));
        P::stroke (g, cell, 1.0f);
    }

    if (enabled && shouldDrawButtonAsHighlighted)
    {
        // Drawn after the body so the frame lies on top; disabled cells get none.
        g.setColour (P::withAlphaByte (P::onColour (button), 128));
        P::frame (g, button);
    }
}

void QoCLAF_GridButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
